#include "libjava/awt/peers/peer_errors.h"

#include "libjava/host/lang/native_results.h"

CvNativeRequestCode cvAwtThrowPeerError(CvNativeEnv& env, CvAwtPeerError error) {
    switch (error) {
    case CvAwtPeerError::RuntimeException:
        return cvNativeThrow(env, CvLibraryException::RuntimeException);
    case CvAwtPeerError::OutOfMemoryError:
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    case CvAwtPeerError::NullPointerException:
        return cvNativeThrow(env, CvVmException::NullPointerException);
    case CvAwtPeerError::UnsupportedOperationException:
        return cvNativeThrow(env, CvLibraryException::UnsupportedOperationException);
    case CvAwtPeerError::IllegalArgumentException:
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    case CvAwtPeerError::IOException: return cvNativeThrow(env, CvLibraryException::IOException);
    case CvAwtPeerError::None:
    case CvAwtPeerError::NoBrowserWindow: break;
    }
    return CvNativeRequestCode::Returned;
}
