// Sound output over ALSA, a WAV file or nothing. Each output has one writer thread that takes
// the queued buffers in order, sends their samples on, keeps the real pace where nothing else
// does, and marks them done.

#include "platform/pcm_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSinkVariable = "BRIMLARK_AUDIO";
constexpr const char* kFileVariable = "BRIMLARK_AUDIO_FILE";
constexpr std::string_view kNoSinkName = "NONE";
constexpr std::string_view kFileSinkName = "FILE";
constexpr const char* kDefaultFileName = "brimlark-audio.wav";
constexpr const char* kAlsaDeviceName = "default";

constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kBytesPerSample = kBitsPerSample / 8;
// How much sound ALSA may hold ahead of us: the caller keeps its own second queued.
constexpr unsigned kAlsaLatencyMicros = 250'000;
// The writer checks for a reset between chunks of this many samples.
constexpr size_t kAlsaChunkSamples = 256;

// The canonical WAV header: "RIFF", "WAVE", a 16-byte "fmt " chunk of PCM, then "data".
constexpr uint16_t kWavFormatPcm = 1;
constexpr uint32_t kWavFormatChunkSize = 16;
constexpr uint32_t kWavHeaderSize = 44;
constexpr long kWavRiffSizeOffset = 4;
constexpr long kWavDataSizeOffset = 40;

std::chrono::nanoseconds DurationOf(size_t samples) {
    return std::chrono::nanoseconds{std::chrono::seconds{1}} * static_cast<int64_t>(samples) /
           kPcmSamplesPerSecond;
}

/// The queue and writer thread that every sink shares; a sink says only how samples go out.
class QueuedOutput : public PcmOutput {
public:
    ~QueuedOutput() override { StopWriter(); }

    bool Queue(PcmBuffer& buffer) override {
        std::lock_guard hold{lock_};
        if (failed_ || stopping_)
            return false;
        buffer.done.store(false);
        queue_.push_back(&buffer);
        wake_.notify_all();
        return true;
    }

    void Reset() override {
        std::lock_guard hold{lock_};
        for (PcmBuffer* buffer : queue_)
            buffer->done.store(true);
        queue_.clear();
        resets_++;
        wake_.notify_all();
    }

protected:
    /// Sends samples on; false when the sink has failed for good.
    virtual bool Send(std::span<const int16_t> samples) = 0;
    /// Whether Send itself keeps the real pace (a device does, a file does not).
    virtual bool SendKeepsPace() const = 0;

    void StartWriter() {
        writer_ = std::thread{[this] { WriterMain(); }};
    }

    /// Ends the writer; a sink's destructor calls it before it closes what Send writes to.
    void StopWriter() {
        {
            std::lock_guard hold{lock_};
            if (!writer_.joinable())
                return;
            stopping_ = true;
            wake_.notify_all();
        }
        writer_.join();
        Reset();
    }

private:
    void WriterMain() {
        std::unique_lock hold{lock_};
        Clock::time_point due = Clock::now();
        for (;;) {
            wake_.wait(hold, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            PcmBuffer* buffer = queue_.front();
            const uint64_t resets = resets_;
            hold.unlock();
            const bool sent = Send(buffer->samples);
            hold.lock();
            if (!sent)
                failed_ = true;
            if (!SendKeepsPace()) {
                // A queue that ran dry starts the pace afresh rather than catching up.
                due = std::max(due, Clock::now()) + DurationOf(buffer->samples.size());
                wake_.wait_until(hold, due, [&] { return stopping_ || resets_ != resets; });
            }
            if (resets_ == resets && !queue_.empty() && queue_.front() == buffer) {
                queue_.pop_front();
                buffer->done.store(true);
            }
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<PcmBuffer*> queue_;
    uint64_t resets_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread writer_;
};

class DiscardOutput final : public QueuedOutput {
public:
    DiscardOutput() { StartWriter(); }
    ~DiscardOutput() override { StopWriter(); }
    PcmSinkKind sink() const override { return PcmSinkKind::Discard; }

private:
    bool Send(std::span<const int16_t>) override { return true; }
    bool SendKeepsPace() const override { return false; }
};

void PutLittleEndian(std::FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

class WavFileOutput final : public QueuedOutput {
public:
    explicit WavFileOutput(std::FILE* file) : file_{file} {
        WriteHeader();
        StartWriter();
    }
    ~WavFileOutput() override {
        StopWriter();
        FinishHeader();
        std::fclose(file_);
    }
    PcmSinkKind sink() const override { return PcmSinkKind::File; }

private:
    void WriteHeader() {
        constexpr uint32_t blockAlign = kChannels * kBytesPerSample;
        std::fputs("RIFF", file_);
        PutLittleEndian(file_, kWavHeaderSize - 8, 4);
        std::fputs("WAVEfmt ", file_);
        PutLittleEndian(file_, kWavFormatChunkSize, 4);
        PutLittleEndian(file_, kWavFormatPcm, 2);
        PutLittleEndian(file_, kChannels, 2);
        PutLittleEndian(file_, kPcmSamplesPerSecond, 4);
        PutLittleEndian(file_, kPcmSamplesPerSecond * blockAlign, 4);
        PutLittleEndian(file_, blockAlign, 2);
        PutLittleEndian(file_, kBitsPerSample, 2);
        std::fputs("data", file_);
        PutLittleEndian(file_, 0, 4);
    }

    void FinishHeader() {
        std::fseek(file_, kWavRiffSizeOffset, SEEK_SET);
        PutLittleEndian(file_, kWavHeaderSize - 8 + dataBytes_, 4);
        std::fseek(file_, kWavDataSizeOffset, SEEK_SET);
        PutLittleEndian(file_, dataBytes_, 4);
    }

    bool Send(std::span<const int16_t> samples) override {
        for (int16_t sample : samples)
            PutLittleEndian(file_, static_cast<uint16_t>(sample), kBytesPerSample);
        std::fflush(file_);
        dataBytes_ += static_cast<uint32_t>(samples.size() * kBytesPerSample);
        return !std::ferror(file_);
    }
    bool SendKeepsPace() const override { return false; }

    std::FILE* file_;
    uint32_t dataBytes_ = 0;
};

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput final : public QueuedOutput {
public:
    explicit AlsaOutput(snd_pcm_t* pcm) : pcm_{pcm} { StartWriter(); }
    ~AlsaOutput() override {
        StopWriter();
        snd_pcm_drop(pcm_);
        snd_pcm_close(pcm_);
    }
    PcmSinkKind sink() const override { return PcmSinkKind::Device; }

    static snd_pcm_t* OpenDevice() {
        snd_lib_error_set_handler(IgnoreAlsaMessage);
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, kAlsaDeviceName, SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return nullptr;
        constexpr int kAllowResampling = 1;
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels,
                               kPcmSamplesPerSecond, kAllowResampling, kAlsaLatencyMicros) < 0) {
            snd_pcm_close(pcm);
            return nullptr;
        }
        return pcm;
    }

private:
    bool Send(std::span<const int16_t> samples) override {
        while (!samples.empty()) {
            const size_t chunk = std::min(samples.size(), kAlsaChunkSamples);
            const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data(), chunk);
            if (written < 0) {
                // An underrun (the queue ran dry) is recovered; anything else ends the output.
                if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0)
                    return false;
                continue;
            }
            samples = samples.subspan(static_cast<size_t>(written));
        }
        return true;
    }
    bool SendKeepsPace() const override { return true; }

    snd_pcm_t* pcm_;
};

}  // namespace

std::unique_ptr<PcmOutput> OpenPcmOutput() {
    const char* chosen = std::getenv(kSinkVariable);
    const std::string_view sink = chosen ? chosen : "";
    if (sink == kFileSinkName) {
        const char* path = std::getenv(kFileVariable);
        std::FILE* file = std::fopen(path && *path ? path : kDefaultFileName, "wb");
        if (!file)
            return nullptr;
        return std::make_unique<WavFileOutput>(file);
    }
    if (sink != kNoSinkName) {
        if (snd_pcm_t* pcm = AlsaOutput::OpenDevice())
            return std::make_unique<AlsaOutput>(pcm);
    }
    return std::make_unique<DiscardOutput>();
}

}  // namespace platform
