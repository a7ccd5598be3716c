#pragma once
// What the engine's shutdown asks of the pack archives; defined in Pak.cpp beside Pak.CleanUp,
// whose list of unpacked files it shares.

namespace plm {

// Deletes every file Pak.UnPack wrote that still exists, and forgets the list.
void DeleteUnpackedFiles();

}  // namespace plm
