/*
 * Prepares a class in a fixed order: verify it, link the classes its handlers catch, switch its
 * String loads to quick opcodes, then bind its natives. The steps work in place on the class
 * record, its methods and their bytecode, and the first error from verification or catch linking
 * ends the run. Verification comes first because it has to see the ldc instructions before they
 * are rewritten. If linking a catch type fails, the reference maps and jsr changes left by
 * verification are undone before the error is returned.
 */
#include "libjava/kernel/vm/link/class_preparation.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/link/native_binding.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/support/vm_messages.h"
#include "libjava/kernel/vm/verify/ref_maps.h"
#include "libjava/kernel/vm/verify/verifier.h"
#include "libjava/kernel/vm/verify/verify_class_record.h"

namespace {

/// The trace level and tag of the verifier's findings.
constexpr int32_t kTraceVerifier = 1;
constexpr char kVerifierTraceTag[] = "cvVerifyClass";

bool HasBytecode(const CvMethod& method) {
    return !method.has(CvMethodAccess::Native) && !method.has(CvMethodAccess::Abstract) &&
           method.code != 0 && method.codeLength != 0;
}

std::span<uint8_t> CodeOf(const CvMethod& method) {
    return {CvRef<uint8_t>{method.code}.get(), method.codeLength};
}

/// Undoes a verification that succeeded, for a preparation that failed after it: the maps go
/// and the jsr are plain again, so that the next attempt verifies the class as it came.
void DiscardMaps(CvClass& cls) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        CvMethod& method = methods[i];
        if (!HasBytecode(method))
            continue;
        // The map is fetched and freed before the fields are cleared, since the method no longer
        // leads to it afterwards.
        CvMethodRefMap map = cvRefMapOf(method);
        cvFreeRefMap(map);
        method.refMap = {};
        method.refMapSize = 0;
        method.reserved = 0;
        method.refMapValue = 0;
        cvRevertQuickJsr(CodeOf(method));
    }
}

CvJavaError LinkCatchTypes(CvClassSource& classes, CvClass& cls) {
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++) {
        const CvHandler* handlers = methods[i].handlers.get();
        for (uint32_t h = 0; handlers && h < methods[i].handlerCount; h++) {
            // Catch type 0 marks a handler that catches everything, as finally blocks use, so it
            // has no class to link.
            if (handlers[h].catchType == 0)
                continue;
            if (CvJavaError status = cvLinkClassEntry(classes, cls, handlers[h].catchType);
                status != CvJavaError::Done)
                return status;
        }
    }
    return CvJavaError::Done;
}

// The range check comes before the tag is read; entry 0 of a constant pool is never a constant.
bool IsStringConstant(const CvClass& cls, uint32_t index) {
    return index > 0 && index < cls.constantPoolCount && cls.cpTag(index) == CvCpTag::String;
}

}  // namespace

CvJavaError cvVerifyClass(CvClassSource& classes, CvClass& cls, std::span<char> message) {
    std::array<char, kVerifierMessageBytes> reason{};
    const CvJavaError status = cvVerifyClassRecord(cls, classes, reason);
    if (status == CvJavaError::VerifyError) {
        cvTrace(kTraceVerifier, kVerifierTraceTag, 0, reason.data());
        // An empty span must be skipped: its size minus one would wrap round to a huge length. A
        // longer reason is cut to fit, so 8 bytes of room take 7 characters and the terminator.
        if (!message.empty()) {
            const size_t length = std::min(std::strlen(reason.data()), message.size() - 1);
            std::memcpy(message.data(), reason.data(), length);
            message[length] = '\0';
        }
    }
    return status;
}

CvJavaError cvRewriteLdcString(CvMethod& method) {
    if (!HasBytecode(method))
        return CvJavaError::Done;
    const CvClass& cls = *method.declaringClass.get();
    const std::span<uint8_t> code = CodeOf(method);
    for (uint32_t pc = 0; pc < code.size();) {
        // Stepping by whole instructions keeps operand bytes from being mistaken for opcodes. A
        // length of zero or less ends the walk, which could otherwise stay at one pc for ever.
        const int length = cvInstructionLength(code, pc);
        if (length <= 0)
            break;
        const auto op = static_cast<CvOp>(code[pc]);
        // Only the opcode byte changes: ldc 5 on a String entry becomes the quick opcode with
        // operand 5 intact, and pc still moves on by 2.
        if (op == CvOp::Ldc && IsStringConstant(cls, code[pc + 1]))
            code[pc] = static_cast<uint8_t>(CvOp::LdcQuick);
        else if (op == CvOp::LdcW && IsStringConstant(cls, cvCodeU16(code, pc + 1)))
            code[pc] = static_cast<uint8_t>(CvOp::LdcWQuick);
        pc += static_cast<uint32_t>(length);
    }
    return CvJavaError::Done;
}

CvJavaError cvPrepareClassRecord(CvClassSource& classes, CvClass& cls, std::span<char> message) {
    if (CvJavaError status = cvVerifyClass(classes, cls, message); status != CvJavaError::Done)
        return status;
    if (CvJavaError status = LinkCatchTypes(classes, cls); status != CvJavaError::Done) {
        DiscardMaps(cls);
        return status;
    }
    CvMethod* methods = cls.methods.get();
    for (uint32_t i = 0; i < cls.methodCount; i++)
        (void)cvRewriteLdcString(methods[i]);
    return cvBindNatives(cls);
}
