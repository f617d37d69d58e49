#pragma once
// The one point where javarun loads the AWT: its natives are left out of the program and bound
// from the AWT module (libjava/awt_module) when a Java program first calls one of them.

#include "libjava/kernel/vm/natives/native_table.h"

/// The virtual machine's binder for the natives that the program lacks: loads the module at the
/// first call, then answers from its table. Null when the module is missing, cannot be loaded or
/// comes from another build, which is said once on standard error; the native then raises
/// UnsatisfiedLinkError.
CvNativeFunction BindAwtNative(CvNativeId id);

/// Ends the module's AWT (sound and display) when a program loaded it; call after the virtual
/// machine stopped.
void CloseAwtModule();
