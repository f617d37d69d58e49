// The browser bridge until its URL connections and image decoders land: the browser's services
// are kept and nothing uses them. This file goes when the bridge lands.

#include "libjava/host/plugin/applet_host_needs.h"

namespace {
const TJavaNetFuncs* gNet = nullptr;
const TJavaImageFuncs* gImage = nullptr;
}  // namespace

void cvSetHostNetFuncs(const TJavaNetFuncs* funcs) {
    gNet = funcs;
}

void cvSetHostImageFuncs(const TJavaImageFuncs* funcs) {
    gImage = funcs;
}
