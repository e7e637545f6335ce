#pragma once

// The web engine's command line for the desktop host, which the engine reads
// from QTWEBENGINE_CHROMIUM_FLAGS when it starts. A flag the user has set
// there already stands: the host only adds flags that are not there.

#include <QByteArray>

// `flags` with `flag` ("--name" or "--name=value") appended, unless a flag of
// the same name is in `flags` already.
QByteArray WithEngineFlag(const QByteArray& flags, const QByteArray& flag);

// Adds `flag` to the engine's command line as WithEngineFlag does. Call
// before the application object exists.
void AddEngineFlag(const QByteArray& flag);

// The most the page's script heap may grow to, in MB. The slide show needs a
// few; a page that grows past this has run away, and its renderer ends
// (which the host survives) rather than taking the memory of the session.
constexpr int kHostScriptHeapMb = 256;

// The engine flag of the host's script heap: tuned for memory rather than
// speed, and capped at kHostScriptHeapMb. The slide show runs for days and
// does little at each change, and the garbage each change leaves stays until
// the engine collects it, which an idle page seldom makes it do; tuned so,
// each change leaves less of it. The page may also ask for a collection
// (gc), which the slide show of a long list does now and then: there every
// photo shown leaves its file's bytes behind until one comes.
QByteArray HostScriptFlags();

// The engine's flags for the host's memory added to `flags`: HostScriptFlags
// unless the user set script flags, and the engine's low-end mode unless the
// user chose either mode. In that mode the engine keeps 64 MB of decoded
// images rather than 512 MB: it keeps every photo it decoded until then, and
// a slide show of many photos filled all of it.
QByteArray WithHostMemoryFlags(const QByteArray& flags);

// Adds the flags of WithHostMemoryFlags to the engine's command line.
void ChooseHostMemory();
