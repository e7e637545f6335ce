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
// each change leaves less of it.
QByteArray HostScriptFlags();

// Adds HostScriptFlags, unless the user has set script flags of their own.
void ChooseHostMemory();
