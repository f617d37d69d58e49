// An applet plug-in in miniature: it reaches the browser's network and image services the way the
// applet plug-in does, and writes down what they answer, for the tests to read.
//
// Each parameter "fetch", "gif" or "jpeg" names a URL. The plug-in fetches them one after the other
// from its instance timer; a fetched text is written down with its headers, and a fetched image is
// decoded and its pixels kept under the parameter's name.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/plugin/plugin_api.h"

namespace {

const NPNetscapeFuncs* gBrowser = nullptr;
std::string gLog;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
std::map<std::string, Picture> gPictures;

void Log(const std::string& line) {
    gLog += line;
    gLog += '\n';
}

enum class Phase { Start, AwaitStatus, ReadBody, Decode, Finished };

struct Job {
    std::string name;
    std::string url;
    Phase phase = Phase::Start;
    TJavaConnection* connection = nullptr;
    std::string body;
    TJavaImageContext* image = nullptr;
    TJavaDecodeState* decoding = nullptr;
    uint32_t events = 0;
};

struct Instance {
    const TJavaHostFuncs* services = nullptr;
    const TPluginExtFuncs* ext = nullptr;
    std::vector<Job> jobs;
    size_t next = 0;
};

std::map<NPP, Instance*> gInstances;

std::string HeadText(const TJavaNetFuncs& net, TJavaConnection* connection, int32_t offset,
                     int32_t length) {
    std::string text(static_cast<size_t>(length), '\0');
    return net.CopyHeaderBytes(connection, text.data(), offset, length) ? text : "(refused)";
}

void LogResponse(const TJavaNetFuncs& net, Job& job) {
    int32_t offset = 0;
    int32_t length = 0;
    std::string line = job.name + " length " + std::to_string(net.GetContentLength(job.connection));
    if (net.FindHeader(job.connection, "content-type", &offset, &length))
        line += " type " + HeadText(net, job.connection, offset, length);
    if (net.GetHeaderLine(job.connection, 0, &offset, &length))
        line += " first header " + HeadText(net, job.connection, offset, length);
    Log(line);
}

void Finish(const TJavaHostFuncs& services, Job& job) {
    if (job.connection)
        services.net->Close(job.connection);
    if (job.decoding)
        services.image->FreeSource(job.decoding);
    if (job.image)
        services.image->DestroyDecoder(job.image);
    job = {job.name, job.url, Phase::Finished};
}

void StartDecoding(const TJavaImageFuncs& image, Job& job) {
    job.image = image.CreateDecoder(0, 0);
    job.decoding = job.image ? image.NewSource(job.image) : nullptr;
    job.phase = Phase::Decode;
}

void KeepPixels(const TJavaImageFuncs& image, Job& job) {
    Picture picture;
    image.GetSize(job.decoding, &picture.width, &picture.height);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    image.CopyPixels(job.image, picture.pixels.data(), 0, 0, picture.width, picture.height);
    Log(job.name + " type " + std::to_string(image.GetType(job.decoding)) + " size " +
        std::to_string(picture.width) + "x" + std::to_string(picture.height) + " flags " +
        std::to_string(image.GetFlags(job.decoding)));
    gPictures[job.name] = std::move(picture);
}

/// One slice of work, as the applet plug-in's machine would do it.
void Advance(const TJavaHostFuncs& services, Job& job) {
    const TJavaNetFuncs& net = *services.net;
    switch (job.phase) {
    case Phase::Start:
        job.connection = net.Open(job.url.c_str());
        if (!job.connection || net.SendRequest(job.connection, JavaHttp_Get, 0) != JavaNet_Ok) {
            Log(job.name + " could not be sent");
            return Finish(services, job);
        }
        job.phase = Phase::AwaitStatus;
        return;
    case Phase::AwaitStatus:
        switch (net.ReadStatus(job.connection)) {
        case JavaNet_Ok: return;
        case JavaNet_Success:
            LogResponse(net, job);
            job.phase = Phase::ReadBody;
            return;
        case JavaNet_Failed: Log(job.name + " failed"); return Finish(services, job);
        }
        return;
    case Phase::ReadBody: {
        char buffer[100];
        const int32_t read = net.Read(job.connection, buffer, sizeof buffer);
        if (read > 0)
            job.body.append(buffer, static_cast<size_t>(read));
        if (read >= 0)
            return;
        if (read != JavaRead_End) {
            Log(job.name + " read failed " + std::to_string(read));
            return Finish(services, job);
        }
        if (job.name == "fetch") {
            Log(job.name + " body " + job.body);
            return Finish(services, job);
        }
        return StartDecoding(*services.image, job);
    }
    case Phase::Decode: {
        const TJavaImageData data{reinterpret_cast<const uint8_t*>(job.body.data()),
                                  static_cast<int32_t>(job.body.size()),
                                  static_cast<int32_t>(job.body.size())};
        int32_t ms = 0;
        job.events |= services.image->Step(job.decoding, &data, &ms);
        if (job.events & (JavaImage_Complete | JavaImage_Failed)) {
            KeepPixels(*services.image, job);
            return Finish(services, job);
        }
        return;
    }
    case Phase::Finished: return;
    }
}

void OnTimer(NPP npp) {
    Instance& instance = *gInstances[npp];
    if (instance.next == instance.jobs.size())
        return;
    Job& job = instance.jobs[instance.next];
    Advance(*instance.services, job);
    if (job.phase == Phase::Finished && ++instance.next == instance.jobs.size()) {
        instance.ext->StopTimer(npp);
        Log("done");
    }
}

NPError New(NPMIMEType type, NPP npp, uint16_t, int16_t argc, char* argn[], char* argv[],
            NPSavedData*) {
    auto* instance = new Instance;
    gInstances[npp] = instance;
    std::string line = std::string{"new "} + type;
    for (int16_t i = 0; i < argc; ++i) {
        line += std::string{" "} + argn[i] + "=" + argv[i];
        const std::string name = argn[i];
        if (name == "fetch" || name == "gif" || name == "jpeg")
            instance->jobs.push_back({name, argv[i]});
    }
    Log(line);
    if (gBrowser->getvalue(npp, kPluginExtVariable, &instance->ext) != NPERR_NO_ERROR) {
        Log("no extensions");
        return NPERR_NO_ERROR;
    }
    instance->services = static_cast<const TJavaHostFuncs*>(instance->ext->GetHostServices(npp));
    if (!instance->services) {
        Log("no services");
        return NPERR_NO_ERROR;
    }
    if (!instance->jobs.empty())
        instance->ext->StartTimer(npp, 0, OnTimer);
    return NPERR_NO_ERROR;
}

NPError Destroy(NPP npp, NPSavedData**) {
    Instance* instance = gInstances[npp];
    for (Job& job : instance->jobs) {
        if (instance->services)
            Finish(*instance->services, job);
    }
    gInstances.erase(npp);
    delete instance;
    Log("destroy");
    return NPERR_NO_ERROR;
}

NPError SetWindow(NPP, NPWindow* window) {
    Log("window " + std::to_string(window->width) + "x" + std::to_string(window->height));
    return NPERR_NO_ERROR;
}

}  // namespace

BRIMLARK_PLUGIN_EXPORT const char* Fetcher_TakeLog() {
    static std::string taken;
    taken = std::exchange(gLog, {});
    return taken.c_str();
}

/// The pixels decoded for a parameter, or null.
BRIMLARK_PLUGIN_EXPORT const uint32_t* Fetcher_GetPixels(const char* name, int32_t* width,
                                                         int32_t* height) {
    const auto found = gPictures.find(name);
    if (found == gPictures.end())
        return nullptr;
    *width = found->second.width;
    *height = found->second.height;
    return found->second.pixels.data();
}

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* funcs) {
    funcs->newp = New;
    funcs->destroy = Destroy;
    funcs->setwindow = SetWindow;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs* browser) {
    gBrowser = browser;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    Log("shutdown");
    return NPERR_NO_ERROR;
}
