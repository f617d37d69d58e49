// Ends the vocabulary of dispatch_macros.h.

#undef CV_NEXT
#undef CV_BRANCH
#undef CV_SAVE
#undef CV_EXIT
#undef CV_RAISE
#undef CV_U16
#undef CV_S16
#undef CV_S32
#undef CV_POP
#undef CV_PUSH
#undef CV_LOCAL
#undef CV_WIDE_LOCAL
#undef CV_NULL_CHECK
#undef CV_ARRAY_CHECK
#undef CV_INT_BINARY
#undef CV_LONG_BINARY
#undef CV_LONG_SHIFT
#undef CV_FLOAT_BINARY
#undef CV_DOUBLE_BINARY
#undef CV_IF
#undef CV_IF_CMP
