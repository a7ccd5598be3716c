#pragma once
// The engine library is built with hidden visibility: only what carries this mark leaves
// libplm232.so, that is the published classes (with their members, type information and virtual
// tables) and the class factory. Everything else stays inside the library.
#define PLM_API __attribute__((visibility("default")))
