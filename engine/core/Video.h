#pragma once

#include "Export.h"

namespace plm {

class PLM_API Video {
public:
};

}  // namespace plm
