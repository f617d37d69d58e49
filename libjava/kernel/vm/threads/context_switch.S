// The stack switch between machine contexts.
//
//   void cvSwapStacks(void** save, void* to)
//       pushes the callee-saved registers on the running stack, stores the stack pointer in
//       *save, takes `to` as the stack pointer, pops that stack's registers and returns into it.
//   cvContextTrampoline
//       where a context made by cvMakeContext first returns to: calls start(entry, argument),
//       the three held in callee-saved registers, and never comes back.
//
// The frame that a switch leaves, from the saved stack pointer up (see cvMakeContext):
//   x86-64:  mxcsr and x87 control word (8 bytes), r15, r14, r13, r12, rbx, rbp, return address
//   aarch64: x19-x28, x29, x30 (the return address), d8-d15

#if defined(__x86_64__)

    .text
    .globl cvSwapStacks
    .hidden cvSwapStacks
    .type cvSwapStacks, @function
cvSwapStacks:
    .cfi_startproc
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $8, %rsp
    stmxcsr (%rsp)
    fnstcw 4(%rsp)
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    ldmxcsr (%rsp)
    fldcw 4(%rsp)
    addq $8, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    ret
    .cfi_endproc
    .size cvSwapStacks, .-cvSwapStacks

    .globl cvContextTrampoline
    .hidden cvContextTrampoline
    .type cvContextTrampoline, @function
cvContextTrampoline:
    .cfi_startproc
    .cfi_undefined rip
    movq %r12, %rdi
    movq %r13, %rsi
    callq *%r14
    ud2
    .cfi_endproc
    .size cvContextTrampoline, .-cvContextTrampoline

#elif defined(__aarch64__)

    .text
    .globl cvSwapStacks
    .hidden cvSwapStacks
    .type cvSwapStacks, %function
    .p2align 2
cvSwapStacks:
    .cfi_startproc
    hint #34
    sub sp, sp, #160
    stp x19, x20, [sp, #0]
    stp x21, x22, [sp, #16]
    stp x23, x24, [sp, #32]
    stp x25, x26, [sp, #48]
    stp x27, x28, [sp, #64]
    stp x29, x30, [sp, #80]
    stp d8, d9, [sp, #96]
    stp d10, d11, [sp, #112]
    stp d12, d13, [sp, #128]
    stp d14, d15, [sp, #144]
    mov x9, sp
    str x9, [x0]
    mov sp, x1
    ldp x19, x20, [sp, #0]
    ldp x21, x22, [sp, #16]
    ldp x23, x24, [sp, #32]
    ldp x25, x26, [sp, #48]
    ldp x27, x28, [sp, #64]
    ldp x29, x30, [sp, #80]
    ldp d8, d9, [sp, #96]
    ldp d10, d11, [sp, #112]
    ldp d12, d13, [sp, #128]
    ldp d14, d15, [sp, #144]
    add sp, sp, #160
    ret
    .cfi_endproc
    .size cvSwapStacks, .-cvSwapStacks

    .globl cvContextTrampoline
    .hidden cvContextTrampoline
    .type cvContextTrampoline, %function
    .p2align 2
cvContextTrampoline:
    .cfi_startproc
    .cfi_undefined x30
    mov x0, x19
    mov x1, x20
    blr x21
    brk #0
    .cfi_endproc
    .size cvContextTrampoline, .-cvContextTrampoline

#endif

    .section .note.GNU-stack, "", %progbits
