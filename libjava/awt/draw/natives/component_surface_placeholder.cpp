// Stands in for the window peers, which find a component's surface through its CvAwtPeer: until
// they come, no component has a surface, so contexts are made only on offscreen images.

#include "libjava/awt/draw/natives/native_records.h"

CvAwtWindowSurface* cvAwtComponentSurface(CvObject*) {
    return nullptr;
}
