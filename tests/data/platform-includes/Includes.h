// Fixture of the platform include check: it must report exactly the lines marked at their end.
#include "platform/Audio.h"
#include <SDL.h>
#include "platform/software/core/Tables.h"
#include "corelib/Thing.h"
// #include "core/EngineState.h" in a comment is not an include
#include "core/FileIO.h"  // refused
#include "../core/Table.h"  // refused
#  include <sprites/Sprite.h>  // refused
#include "maps/Map.h"  // refused
#include "ui/Gui.h"  // refused
#include "plm232.h"  // refused
#include "ClassFactory.h"  // refused
#include "platform/ClassFactory.h"  // refused
