#pragma once
// The rule by which a console program ends: when every Java thread that is still alive has been
// marked a daemon (Thread.setDaemon), nothing that the program started is left to wait for.

/// True when no thread of the program is alive but daemons and the virtual machine's own; also
/// true when no thread is left at all.
bool cvOnlyDaemonThreadsLeft();
