#pragma once

#include <QString>

#include <cstddef>

// Loads a shared module whose bytes the program carries (`size` bytes at
// `data`) and returns the address of its exported function `entry`. The
// module needs no file of its own on the disk: it is loaded from memory.
// Null, with the loader's reason in `error`, when it cannot be loaded or has
// no such entry. A module is never unloaded.
void* LoadEmbeddedModule(const char* name, const unsigned char* data, std::size_t size,
                         const char* entry, QString* error = nullptr);
