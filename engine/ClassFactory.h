#pragma once
// In place of a component runtime: the library exports one C function that creates an object by
// its class identifier (or its class name), and one that releases it. A program dlopens the
// library from its own folder and looks these two up.
#include "Export.h"

extern "C" {
// Returns a new object of the class, or null for an unknown identifier.
// "{11ED331D-4929-4ADD-ADA7-B1AC17B32782}" (braces and case optional) or "PelmarEngine".
PLM_API void* PLMCreateObject(const char* classIdOrName);
// Releases an object made by PLMCreateObject with the same identifier.
PLM_API void PLMReleaseObject(const char* classIdOrName, void* object);
}

namespace plm {

inline constexpr const char* kPelmarEngineClassId = "{11ED331D-4929-4ADD-ADA7-B1AC17B32782}";
inline constexpr const char* kCreateObjectSymbol = "PLMCreateObject";
inline constexpr const char* kReleaseObjectSymbol = "PLMReleaseObject";

}  // namespace plm
