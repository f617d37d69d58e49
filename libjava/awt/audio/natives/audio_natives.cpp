// The natives of com/corvel/applet/AudioC, one clip each in its `id`, and of sun/audio's
// AudioDevice, the streaming player. A clip's natives do nothing while its `id` is 0.

#include "libjava/awt/audio/audio_device.h"
#include "libjava/awt/draw/natives/native_records.h"
#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kWriteArray = 1;
constexpr uint32_t kWriteCount = 2;

CvAudioClip* ClipOf(CvNativeEnv& env) {
    return cvAwtRecordOf<CvAudioClip>(cvNativeObjectArg(env, kReceiver), CvHandleKind::AudioClip);
}

/// Frees the clip of the receiver's `id`, which becomes 0.
void FreeClipOf(CvNativeEnv& env) {
    int32_t* id = cvAwtIdOf(cvNativeObjectArg(env, kReceiver));
    if (!id)
        return;
    cvAudioFreeClip(cvHandleTake<CvAudioClip>(CvHandle{*id}, CvHandleKind::AudioClip));
    *id = 0;
}

/// Runs a clip call on the receiver's clip; without a device the call is ignored.
Code OnClip(CvNativeEnv& env, CvAudioStatus (*call)(CvAudioClip&)) {
    if (CvAudioClip* clip = ClipOf(env))
        (void)call(*clip);
    return Code::Returned;
}

}  // namespace

// Arguments: receiver, the clip's μ-law samples. A clip that cannot be made leaves `id` 0 and
// raises nothing: the clip is silent.
CV_NATIVE(Java_com_corvel_applet_AudioC_create) {
    FreeClipOf(env);
    CvObject* samples = cvNativeObjectArg(env, 1);
    int32_t* id = cvAwtIdOf(cvNativeObjectArg(env, kReceiver));
    if (!samples || !id)
        return Code::Returned;
    const std::span<const uint8_t> bytes = cvAwtByteArray(*samples);
    CvAudioClip* clip = cvAudioNewClip(bytes, static_cast<uint32_t>(bytes.size()));
    if (!clip)
        return Code::Returned;
    const CvHandle handle =
        cvHandleNew<CvAudioClip, cvAudioFreeClip>(CvHandleKind::AudioClip, clip);
    if (!handle) {
        cvAudioDeleteClip(clip);
        return Code::Returned;
    }
    *id = handle.word;
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_applet_AudioC_usePlayer) {
    cvAudioUseDevice();
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_applet_AudioC_finalize) {
    FreeClipOf(env);
    cvAudioReleaseDevice();
    return Code::Returned;
}

CV_NATIVE(Java_com_corvel_applet_AudioC_play0) {
    return OnClip(env, cvAudioPlayClip);
}

CV_NATIVE(Java_com_corvel_applet_AudioC_loop0) {
    return OnClip(env, cvAudioLoopClip);
}

CV_NATIVE(Java_com_corvel_applet_AudioC_stop0) {
    return OnClip(env, cvAudioStopClip);
}

CV_NATIVE(Java_sun_audio_AudioDevice_audioOpen) {
    return cvNativeReturnInt(env, cvAudioOpenPlayer());
}

CV_NATIVE(Java_sun_audio_AudioDevice_audioDraining) {
    return cvNativeReturnBoolean(env, cvAudioPlayerDraining());
}

CV_NATIVE(Java_sun_audio_AudioDevice_audioClose) {
    cvAudioCloseDevice();
    return Code::Returned;
}

// Arguments: receiver, μ-law bytes, count. Waits for room by yielding to the other Java threads,
// never by blocking the virtual machine's thread.
CV_NATIVE(Java_sun_audio_AudioDevice_audioWrite) {
    CvObject* array = cvNativeObjectArg(env, kWriteArray);
    if (!array)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const int32_t count = std::min(cvArrayLength(*array), cvNativeIntArg(env, kWriteCount));
    int32_t offset = 0;
    while (offset < count) {
        const std::span<const uint8_t> bytes = cvAwtByteArray(*array).subspan(
            static_cast<size_t>(offset), static_cast<size_t>(count - offset));
        const int32_t taken = cvAudioPlayerWrite(bytes);
        if (taken >= 0) {
            offset += taken;
        } else if (taken == static_cast<int32_t>(CvAudioStatus::QueueFull)) {
            if (cvNativeYield(env) != Code::Returned)
                return Code::ExceptionPending;
            // A collection while other threads ran may have moved the array.
            array = cvNativeObjectArg(env, kWriteArray);
            if (!array)
                return cvNativeThrow(env, CvVmException::NullPointerException);
        } else {
            return cvNativeThrow(env, CvLibraryException::RuntimeException);
        }
    }
    return Code::Returned;
}
