// The call that hands a JNI function its arguments in the platform's calling convention.
//
//   void cvJniCallWords(void (*function)(), CvJniCallWords* words)
//       loads the integer and floating-point argument registers from `words`, copies its stack
//       words below the stack pointer in order, calls `function`, and stores the integer and
//       floating-point result registers back into `words`.
//
// The record (jni_call.h), in 8-byte words:
//   x86-64:  6 integer registers, 8 vector registers, stack count, stack pointer, two results
//   aarch64: 8 integer registers, 8 vector registers, stack count, stack pointer, two results

#if defined(__x86_64__)

    .text
    .globl cvJniCallWords
    .hidden cvJniCallWords
    .type cvJniCallWords, @function
cvJniCallWords:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    pushq %rbx
    pushq %r12
    .cfi_offset %rbx, -24
    .cfi_offset %r12, -32
    movq %rsi, %rbx
    movq %rdi, %r12
    movq 112(%rbx), %rcx
    movq 120(%rbx), %rsi
    leaq 0(,%rcx,8), %rax
    subq %rax, %rsp
    andq $-16, %rsp
    xorl %edx, %edx
1:
    cmpq %rcx, %rdx
    jae 2f
    movq (%rsi,%rdx,8), %rax
    movq %rax, (%rsp,%rdx,8)
    incq %rdx
    jmp 1b
2:
    movsd 48(%rbx), %xmm0
    movsd 56(%rbx), %xmm1
    movsd 64(%rbx), %xmm2
    movsd 72(%rbx), %xmm3
    movsd 80(%rbx), %xmm4
    movsd 88(%rbx), %xmm5
    movsd 96(%rbx), %xmm6
    movsd 104(%rbx), %xmm7
    movq 0(%rbx), %rdi
    movq 8(%rbx), %rsi
    movq 16(%rbx), %rdx
    movq 24(%rbx), %rcx
    movq 32(%rbx), %r8
    movq 40(%rbx), %r9
    movl $8, %eax
    callq *%r12
    movq %rax, 128(%rbx)
    movsd %xmm0, 136(%rbx)
    leaq -16(%rbp), %rsp
    popq %r12
    popq %rbx
    popq %rbp
    .cfi_def_cfa %rsp, 8
    ret
    .cfi_endproc
    .size cvJniCallWords, .-cvJniCallWords

#elif defined(__aarch64__)

    .text
    .globl cvJniCallWords
    .hidden cvJniCallWords
    .type cvJniCallWords, %function
    .p2align 2
cvJniCallWords:
    .cfi_startproc
    hint #34
    stp x29, x30, [sp, #-32]!
    .cfi_def_cfa_offset 32
    .cfi_offset x29, -32
    .cfi_offset x30, -24
    mov x29, sp
    .cfi_def_cfa_register x29
    stp x19, x20, [sp, #16]
    .cfi_offset x19, -16
    .cfi_offset x20, -8
    mov x19, x1
    mov x20, x0
    ldr x10, [x19, #128]
    ldr x11, [x19, #136]
    lsl x12, x10, #3
    add x12, x12, #15
    and x12, x12, #-16
    sub sp, sp, x12
    mov x13, #0
1:
    cmp x13, x10
    b.hs 2f
    ldr x14, [x11, x13, lsl #3]
    str x14, [sp, x13, lsl #3]
    add x13, x13, #1
    b 1b
2:
    ldp d0, d1, [x19, #64]
    ldp d2, d3, [x19, #80]
    ldp d4, d5, [x19, #96]
    ldp d6, d7, [x19, #112]
    ldp x0, x1, [x19, #0]
    ldp x2, x3, [x19, #16]
    ldp x4, x5, [x19, #32]
    ldp x6, x7, [x19, #48]
    blr x20
    str x0, [x19, #144]
    str d0, [x19, #152]
    mov sp, x29
    ldp x19, x20, [sp, #16]
    ldp x29, x30, [sp], #32
    .cfi_def_cfa sp, 0
    ret
    .cfi_endproc
    .size cvJniCallWords, .-cvJniCallWords

#endif

    .section .note.GNU-stack,"",%progbits
