// The vocabulary of the dispatch loop in interpreter.cpp: fetching the next instruction, taking a
// branch against the budget, storing the frame, leaving for the run loop, and the operand-stack
// moves of the arithmetic and compare families. They are macros over the loop's own locals (pc,
// sp, locals, code, frame, thread, budget), which must stay in registers: a function taking their
// addresses would force them into memory. dispatch_macros_end.h undefines them.

#define CV_NEXT(length)       \
    do {                      \
        pc += (length);       \
        goto* kDispatch[*pc]; \
    } while (0)
// A taken control transfer: one unit of budget, and the slice ends at the target when it is spent.
#define CV_BRANCH(offset)                  \
    do {                                   \
        pc += (offset);                    \
        if (--budget <= 0) {               \
            exitStatus = CV_RUN_SLICE_END; \
            exitResume = pc;               \
            goto leave;                    \
        }                                  \
        goto* kDispatch[*pc];              \
    } while (0)
// The frame as a collection or the run loop must find it: both pcs on this instruction.
#define CV_SAVE()                                            \
    do {                                                     \
        frame->currentPc = static_cast<uint16_t>(pc - code); \
        frame->resumePc = frame->currentPc;                  \
        frame->stackPointer = sp;                            \
        thread.freeStackTop = sp;                            \
    } while (0)
#define CV_EXIT(status)        \
    do {                       \
        exitStatus = (status); \
        exitResume = pc;       \
        goto leave;            \
    } while (0)
#define CV_RAISE(exception)           \
    do {                              \
        cvRaise(thread, (exception)); \
        CV_EXIT(CV_RUN_EXCEPTION);    \
    } while (0)
#define CV_U16(at) static_cast<uint16_t>((pc[at] << 8) | pc[(at) + 1])
#define CV_S16(at) static_cast<int16_t>((pc[at] << 8) | pc[(at) + 1])
#define CV_S32(at)                                                                   \
    static_cast<int32_t>((uint32_t{pc[at]} << 24) | (uint32_t{pc[(at) + 1]} << 16) | \
                         (uint32_t{pc[(at) + 2]} << 8) | pc[(at) + 3])
#define CV_POP() (*sp++)
#define CV_PUSH(value) (*--sp = static_cast<uint32_t>(value))
#define CV_LOCAL(index) (*(locals - (index)))
// A long or double in locals n and n + 1 lies at local n + 1's address.
#define CV_WIDE_LOCAL(index) (locals - (index)-1)
#define CV_NULL_CHECK(object)                              \
    do {                                                   \
        if (!(object))                                     \
            CV_RAISE(CvVmException::NullPointerException); \
    } while (0)
#define CV_ARRAY_CHECK(array, index)                                 \
    do {                                                             \
        CV_NULL_CHECK(array);                                        \
        if (IndexOutside((array), (index)))                          \
            CV_RAISE(CvVmException::ArrayIndexOutOfBoundsException); \
    } while (0)
// Declares `index` and `array`, the operands `above` words below the top of the stack, checked.
#define CV_ARRAY_OPERANDS(above)                              \
    const int32_t index = static_cast<int32_t>(sp[(above)]);  \
    CvObject* const array = ObjectAt(arena, sp[(above) + 1]); \
    CV_ARRAY_CHECK(array, index)
// The element of a one-word array, widened to an int: with its sign for byte and short.
#define CV_ARRAY_LOAD(Element)                                                                  \
    do {                                                                                        \
        CV_ARRAY_OPERANDS(0);                                                                   \
        sp += 1;                                                                                \
        sp[0] = static_cast<uint32_t>(static_cast<int32_t>(*ElementAt<Element>(array, index))); \
        CV_NEXT(1);                                                                             \
    } while (0)
// The int on top, narrowed to a one-word array's element type.
#define CV_ARRAY_STORE(Element)                                          \
    do {                                                                 \
        CV_ARRAY_OPERANDS(1);                                            \
        *ElementAt<Element>(array, index) = static_cast<Element>(sp[0]); \
        sp += 3;                                                         \
        CV_NEXT(1);                                                      \
    } while (0)
// A conversion of the one-word `value`, which `read` takes, to a long or double, which `store`
// writes.
#define CV_WIDENING(read, store, expression) \
    do {                                     \
        const auto value = read(sp[0]);      \
        sp -= 1;                             \
        store(sp, (expression));             \
        CV_NEXT(1);                          \
    } while (0)
// A conversion of the long or double `value`, which `read` takes, to one word.
#define CV_NARROWING(read, expression) \
    do {                               \
        const auto value = read(sp);   \
        sp += 1;                       \
        sp[0] = (expression);          \
        CV_NEXT(1);                    \
    } while (0)
// Declares `field`, the resolved field of a quickened field instruction.
#define CV_QUICK_FIELD() \
    const CvField* const field = reinterpret_cast<const CvField*>(arena + cpEntries[CV_U16(1)])
// Declares `field` and `object`, the instance `above` words below the top of the stack, not null.
#define CV_INSTANCE_FIELD(above)                           \
    CV_QUICK_FIELD();                                      \
    CvObject* const object = ObjectAt(arena, sp[(above)]); \
    CV_NULL_CHECK(object)
// Declares `index`, a class entry of the constant pool that the run loop has resolved first.
#define CV_CLASS_ENTRY()                                                  \
    const uint16_t index = CV_U16(1);                                     \
    do {                                                                  \
        const CvRunStatus state = cvClassEntryState(thread, *cls, index); \
        if (state != CV_RUN_CONTINUE)                                     \
            CV_EXIT(state);                                               \
    } while (0)
// Declares `resolved`, a method entry of the constant pool with the tag `resolvedTag`, which the
// run loop resolves first when the entry has another.
#define CV_METHOD_ENTRY(resolvedTag)    \
    const uint16_t index = CV_U16(1);   \
    if (cpTags[index] != (resolvedTag)) \
        CV_EXIT(CV_RUN_RESOLVE_METHOD); \
    CvMethod* const resolved = CvRef<CvMethod>{cpEntries[index]}.get()
// Calls `target` with the top `argumentWords` words, inline where it can.
#define CV_CALL(target, argumentWords)                                           \
    do {                                                                         \
        CV_SAVE();                                                               \
        outcome = cvInterpreterCall(thread, *(target), (argumentWords), budget); \
        goto after_step;                                                         \
    } while (0)
#define CV_INT_BINARY(expression)                  \
    do {                                           \
        const uint32_t b = sp[0];                  \
        const uint32_t a = sp[1];                  \
        sp += 1;                                   \
        sp[0] = static_cast<uint32_t>(expression); \
        CV_NEXT(1);                                \
    } while (0)
#define CV_LONG_BINARY(expression)                                \
    do {                                                          \
        const uint64_t b = static_cast<uint64_t>(Load64(sp));     \
        const uint64_t a = static_cast<uint64_t>(Load64(sp + 2)); \
        sp += 2;                                                  \
        Store64(sp, static_cast<int64_t>(expression));            \
        CV_NEXT(1);                                               \
    } while (0)
// The shift count is an int above the long; only its low six bits count.
#define CV_LONG_SHIFT(expression)          \
    do {                                   \
        const uint32_t shift = sp[0] & 63; \
        sp += 1;                           \
        const int64_t value = Load64(sp);  \
        Store64(sp, (expression));         \
        CV_NEXT(1);                        \
    } while (0)
#define CV_FLOAT_BINARY(expression)     \
    do {                                \
        const float b = AsFloat(sp[0]); \
        const float a = AsFloat(sp[1]); \
        sp += 1;                        \
        sp[0] = FloatWord(expression);  \
        CV_NEXT(1);                     \
    } while (0)
#define CV_DOUBLE_BINARY(expression)         \
    do {                                     \
        const double b = LoadDouble(sp);     \
        const double a = LoadDouble(sp + 2); \
        sp += 2;                             \
        StoreDouble(sp, (expression));       \
        CV_NEXT(1);                          \
    } while (0)
#define CV_IF(condition)                                      \
    do {                                                      \
        const int32_t value = static_cast<int32_t>(CV_POP()); \
        if (condition)                                        \
            CV_BRANCH(CV_S16(1));                             \
        CV_NEXT(3);                                           \
    } while (0)
#define CV_IF_CMP(condition)                           \
    do {                                               \
        const int32_t b = static_cast<int32_t>(sp[0]); \
        const int32_t a = static_cast<int32_t>(sp[1]); \
        sp += 2;                                       \
        if (condition)                                 \
            CV_BRANCH(CV_S16(1));                      \
        CV_NEXT(3);                                    \
    } while (0)
