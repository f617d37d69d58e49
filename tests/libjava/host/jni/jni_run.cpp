/*
 * Boots a virtual machine over the class JniCases, runs it slice by slice until one answers 0 or
 * less, and returns the text it wrote. Both stream callbacks append to one global buffer, which a
 * run clears before booting, so runs have to follow one another and never overlap. The two helpers
 * serve the natives: one takes the name of the pending exception before clearing it, the other
 * copies a String's characters before releasing them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/jni/jni_env.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/link/jni_functions.h"
#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/kernel/vm/threads/thread.h"
#include "tests/libjava/host/jni/jni_natives.h"

namespace {

std::string gOutput;

int32_t Keep(const char* bytes, int32_t length) {
    gOutput.append(bytes, static_cast<size_t>(length));
    return length;
}

const CvHostStreamCallbacks kStreams{Keep, Keep, nullptr, nullptr};

/// Slices that a run may take; the program needs far fewer.
constexpr int kMaxSlices = 100000;

}  // namespace

std::string TakePending(JNIEnv* env) {
    CvThread& thread = *cvJniNativeEnv(env).thread;
    const CvClass* cls = thread.pendingExceptionClass.get();
    std::string name = cls ? cvSymbolText(cls->nameSymbol()) : "";
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    return name;
}

std::string Utf(JNIEnv* env, jstring string) {
    const char* bytes = (*env)->GetStringUTFChars(env, string, nullptr);
    std::string text = bytes ? bytes : "(null)";
    (*env)->ReleaseStringUTFChars(env, string, bytes);
    return text;
}

std::string RunJniCases() {
    // The library's own JNI natives, and the one of the test class that the run binds by name.
    std::vector<CvStaticNative> table(cvStaticJniNatives().begin(), cvStaticJniNatives().end());
    table.push_back({"JniCases", "install", "()V",
                     cvJniFunctionId(reinterpret_cast<CvJniFunction>(JniTestInstall))});
    gOutput.clear();
    cvSetHostCallbacks(&kStreams);
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = JNI_CLASS_DIR;
    options.mainClassName = "JniCases";
    CvVmHostState state;
    EXPECT_EQ(cvCreateVm(options, state), CvCreateResult::Booted);
    // The table is set after the boot and before the first slice, and emptied again below before
    // `table` goes out of scope.
    cvSetStaticJniNatives(table);
    for (int i = 0; i < kMaxSlices && cvRunVmSlice() > 0; i++) {
    }
    cvStopVmHost(state);
    cvSetStaticJniNatives({});
    cvSetHostCallbacks(nullptr);
    std::string lines;
    const std::string start = "cvlib_init\r\n";
    // Searching backwards from position 0 only tests whether the output begins with the start
    // line; output without it is kept whole.
    for (char c : gOutput.substr(gOutput.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            lines += c;
    }
    return lines;
}
