#pragma once
// Every published class of the engine: the root object with its 33 services, the blitter object
// class, the published records and the class factory that creates the root.
#include "ClassFactory.h"
#include "core/PelmarEngine.h"
#include "core/Records.h"
#include "maps/Bob.h"
