#include "libjava/kernel/vm/exec/exit_status.h"

namespace {

int32_t gExitStatus = kVmExitNormal;

}  // namespace

int32_t cvVmExitStatus() {
    return gExitStatus;
}

void cvSetVmExitStatus(int32_t status) {
    gExitStatus = status;
}
