// The audio device and its player thread. The player takes a free buffer (one the output has
// finished with counts as free), mixes the active clips into it and queues it; with nothing to
// mix, or no buffer free, it waits for an activation or at most 200 ms, and then looks at the done
// marks again. The output needs no callback: finished buffers are found by their marks.

#include "libjava/awt/audio/audio_device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/pcm_output.h"

namespace {

constexpr size_t kHeaderSlots = 4;
constexpr std::chrono::milliseconds kIdleWait{200};
constexpr int32_t kPlayerOpened = 1;
constexpr int32_t kPlayerNotOpened = -1;

/// An event that resets itself when a wait has seen it.
class WakeEvent {
public:
    void Signal() {
        std::lock_guard hold{lock_};
        signalled_ = true;
        wake_.notify_one();
    }
    void WaitFor(std::chrono::milliseconds longest) {
        std::unique_lock hold{lock_};
        wake_.wait_for(hold, longest, [&] { return signalled_; });
        signalled_ = false;
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool signalled_ = false;
};

/// One of the output's buffers: in use from when the player takes it until it mixed nothing into
/// it, or the output is done with it and the player takes it again.
struct HeaderSlot {
    platform::PcmBuffer header;
    /// The slot's own buffer, set the first time it is taken.
    std::array<int16_t, kCvAudioBufferSamples>* buffer = nullptr;
    bool inUse = false;
};

struct CvAudioDevice {
    /// The output, null until the player has opened it.
    std::unique_ptr<platform::PcmOutput> output;
    bool running = true;
    WakeEvent wake;
    std::array<HeaderSlot, kHeaderSlots> slots;
    std::array<std::array<int16_t, kCvAudioBufferSamples>, kHeaderSlots> buffers{};
    CvAudioClip* active = nullptr;
    // Recursive: a clip that ends while it is mixed is removed under the lock that mixing holds.
    std::recursive_mutex lock;
    std::thread player;
};

// Changed only on the virtual machine's thread; the player reaches the device through its own
// argument.
std::unique_ptr<CvAudioDevice> gDevice;
int32_t cvAudioUsers = 0;
CvAudioClip* cvAudioStreamClip = nullptr;

HeaderSlot* cvAudioTakeHeader(CvAudioDevice& device) {
    for (size_t i = 0; i < kHeaderSlots; ++i) {
        HeaderSlot& slot = device.slots[i];
        const bool finished = slot.inUse && slot.buffer && slot.header.done.load();
        if (slot.inUse && !finished)
            continue;
        if (finished) {
            slot.header.done.store(false);
        } else {
            slot.buffer = &device.buffers[i];
        }
        slot.inUse = true;
        return &slot;
    }
    return nullptr;
}

void cvAudioFillLoop(CvAudioDevice& device) {
    std::unique_lock hold{device.lock};
    while (device.running) {
        HeaderSlot* slot = cvAudioTakeHeader(device);
        const uint32_t count = slot ? cvAudioMixBuffer(device.active, *slot->buffer) : 0;
        if (count > 0) {
            hold.unlock();
            slot->header.samples = std::span{*slot->buffer}.first(count);
            if (!device.output->Queue(slot->header))
                return;
            hold.lock();
            continue;
        }
        if (slot)
            slot->inUse = false;
        if (device.running) {
            hold.unlock();
            device.wake.WaitFor(kIdleWait);
            hold.lock();
        }
    }
}

bool cvAudioOpenWave(CvAudioDevice& device) {
    if (device.output)
        return false;
    device.output = platform::OpenPcmOutput();
    return device.output != nullptr;
}

void cvAudioPlayerMain(CvAudioDevice& device) {
    // Without an output the player ends: clips are still taken and activated, and not heard.
    if (cvAudioOpenWave(device))
        cvAudioFillLoop(device);
}

/// False when no thread can be had.
bool cvAudioStartPlayer(CvAudioDevice& device) {
    try {
        device.player = std::thread{cvAudioPlayerMain, std::ref(device)};
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void cvAudioCloseWave(CvAudioDevice& device) {
    std::lock_guard hold{device.lock};
    if (!device.output)
        return;
    device.output->Reset();
    for (HeaderSlot& slot : device.slots)
        slot.inUse = false;
    device.output.reset();
}

/// Tells the player to stop and waits for it: it ends within a buffer's queueing, so it is joined
/// rather than ever cut off with the lock held.
void cvAudioStopPlayer(CvAudioDevice& device) {
    {
        std::lock_guard hold{device.lock};
        device.running = false;
        device.wake.Signal();
    }
    if (device.player.joinable())
        device.player.join();
    cvAudioCloseWave(device);
}

}  // namespace

CvAudioStatus cvAudioOpenDevice() {
    if (gDevice)
        return CvAudioStatus::Done;
    std::unique_ptr<CvAudioDevice> device{new (std::nothrow) CvAudioDevice};
    if (!device)
        return CvAudioStatus::NoDevice;
    if (!cvAudioStartPlayer(*device))
        return CvAudioStatus::NoDevice;
    gDevice = std::move(device);
    return CvAudioStatus::Done;
}

void cvAudioFreeDevice() {
    if (!gDevice)
        return;
    cvAudioStopPlayer(*gDevice);
    gDevice.reset();
}

bool cvAudioDeviceExists() {
    return gDevice != nullptr;
}

void cvAudioFreeClip(CvAudioClip* clip) {
    if (!clip)
        return;
    (void)cvAudioRemoveClip(*clip);
    cvAudioDeleteClip(clip);
}

CvAudioStatus cvAudioActivateClip(CvAudioClip& clip, CvAudioMode mode, bool restart) {
    if (!gDevice)
        return CvAudioStatus::NoDevice;
    std::lock_guard hold{gDevice->lock};
    clip.mode = mode;
    if (restart)
        clip.position = 0;
    if (clip.total() > 0 && !cvAudioListHolds(gDevice->active, &clip)) {
        clip.next = gDevice->active;
        gDevice->active = &clip;
    }
    gDevice->wake.Signal();
    return CvAudioStatus::Done;
}

CvAudioStatus cvAudioRemoveClip(CvAudioClip& clip) {
    if (!gDevice)
        return CvAudioStatus::NoDevice;
    std::lock_guard hold{gDevice->lock};
    cvAudioUnlink(gDevice->active, &clip);
    return CvAudioStatus::Done;
}

int32_t cvAudioStreamWrite(CvAudioClip& clip, std::span<const uint8_t> bytes) {
    if (!gDevice)
        return static_cast<int32_t>(CvAudioStatus::NoDevice);
    uint32_t taken = 0;
    {
        // The unplayed samples sit at the end of the array; the room before them is free.
        std::lock_guard hold{gDevice->lock};
        taken = std::min(static_cast<uint32_t>(bytes.size()), clip.position);
        auto& samples = clip.samples;
        std::copy(samples.begin() + clip.position, samples.end(),
                  samples.begin() + (clip.position - taken));
        std::transform(bytes.begin(), bytes.begin() + taken, samples.end() - taken,
                       cvMulawToLinear);
        clip.position -= taken;
    }
    if (cvAudioActivateClip(clip, CvAudioMode::Once, false) != CvAudioStatus::Done)
        return static_cast<int32_t>(CvAudioStatus::NoDevice);
    std::this_thread::yield();
    return static_cast<int32_t>(taken);
}

void cvAudioUseDevice() {
    if (cvAudioOpenDevice() == CvAudioStatus::Done)
        cvAudioUsers++;
    else
        cvAudioUsers = 0;
}

void cvAudioReleaseDevice() {
    if (cvAudioUsers < 1)
        return;
    if (--cvAudioUsers == 0)
        cvAudioFreeDevice();
}

int32_t cvAudioUserCount() {
    return cvAudioUsers;
}

int32_t cvAudioOpenPlayer() {
    if (cvAudioOpenDevice() != CvAudioStatus::Done) {
        cvAudioUsers = 0;
        cvAudioFreeClip(cvAudioStreamClip);
        cvAudioStreamClip = nullptr;
        return kPlayerNotOpened;
    }
    cvAudioUsers++;
    // A second open without a close keeps the queue it has rather than losing it.
    if (!cvAudioStreamClip)
        cvAudioStreamClip = cvAudioNewClip({}, kCvAudioStreamSamples);
    return cvAudioStreamClip ? kPlayerOpened : kPlayerNotOpened;
}

int32_t cvAudioPlayerWrite(std::span<const uint8_t> bytes) {
    if (!cvAudioStreamClip)
        return static_cast<int32_t>(CvAudioStatus::NoDevice);
    const int32_t taken = cvAudioStreamWrite(*cvAudioStreamClip, bytes);
    if (taken == 0)
        return static_cast<int32_t>(CvAudioStatus::QueueFull);
    return taken;
}

bool cvAudioPlayerDraining() {
    if (!gDevice || !cvAudioStreamClip)
        return false;
    std::lock_guard hold{gDevice->lock};
    if (cvAudioListHolds(gDevice->active, cvAudioStreamClip))
        return true;
    return std::ranges::any_of(gDevice->slots, [](const HeaderSlot& slot) {
        return slot.inUse && slot.buffer && !slot.header.done.load();
    });
}

void cvAudioCloseDevice() {
    cvAudioFreeClip(cvAudioStreamClip);
    cvAudioStreamClip = nullptr;
    cvAudioReleaseDevice();
}

void cvAudioForgetPlayer() {
    cvAudioFreeClip(cvAudioStreamClip);
    cvAudioStreamClip = nullptr;
    cvAudioUsers = 0;
}
