#pragma once
// The AWT module: the AWT's natives with the platform layer, in a shared library that `javarun`
// loads when a program first calls one of them, so that a program without windows, fonts or sound
// starts without the window system's libraries. The module takes the virtual machine and the host
// from the program that loads it, which exports them.

#include <span>

#include "libjava/kernel/vm/natives/native_table.h"

/// The module's file, in the folder of the platform library.
inline constexpr char kAwtModuleFile[] = "libcvawt_module.so";
/// The name of the module's one export, a CvAwtModuleOpen.
inline constexpr char kAwtModuleOpenName[] = "cvAwtModuleOpen";

/// What the module hands the program that loads it; it lives as long as the module.
struct CvAwtModule {
    /// The module's natives, numbered as the program's own table numbers them when both come from
    /// one build (the names tell); null where the AWT defines none.
    std::span<const CvNativeEntry> natives;
    /// Ends what the module made: the player of the program's clips, the audio device and the
    /// display. Called once, after the virtual machine stopped.
    void (*close)();
};

/// Makes the offscreen display that the AWT's fonts and pictures need and hands the applet host
/// the AWT's side; answers the module.
using CvAwtModuleOpen = const CvAwtModule* (*)();
