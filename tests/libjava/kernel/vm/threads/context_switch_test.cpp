// Switches between machine contexts on mapped stacks.

#include "libjava/kernel/vm/threads/context_switch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "libjava/kernel/vm/threads/machine_stack.h"

namespace {

struct Stack {
    CvStackDonor* key = nullptr;
    uint8_t* base = nullptr;
    // The members stay null unless the borrowing fills them in, so tests check `base` before they
    // use the stack. The destructor gives the stack back by its key, which keeps the count of lent
    // stacks right for later tests.
    Stack() { cvBorrowCStack(0, &key, &base); }
    ~Stack() { cvReleaseCStack(key, 0); }
};

// Two contexts that take turns with the test's own, each leaving a mark in the journal.
struct PingPong {
    CvMachineContext main;
    CvMachineContext ping;
    CvMachineContext pong;
    std::string journal;
};

void Ping(void* argument) {
    auto& game = *static_cast<PingPong*>(argument);
    // A value kept in a register across the switches must survive them.
    double kept = std::sqrt(2.0);
    // Each round adds "i" here and "o" in Pong before control comes back, so three rounds make
    // "ioioio" ahead of the final mark.
    for (int round = 0; round < 3; round++) {
        game.journal += 'i';
        cvSwitchContext(game.ping, game.pong);
    }
    game.journal += kept == std::sqrt(2.0) ? "!" : "?";
    cvLeaveContext(game.main);
}

// Never returns: it stays suspended in its last switch when the test ends, so no destructor of a
// local here would run.
void Pong(void* argument) {
    auto& game = *static_cast<PingPong*>(argument);
    for (;;) {
        game.journal += 'o';
        cvSwitchContext(game.pong, game.ping);
    }
}

TEST(ContextSwitch, ContextsOnTheirOwnStacksTakeTurnsAndReturnToTheCaller) {
    Stack pingStack, pongStack;
    ASSERT_TRUE(pingStack.base && pongStack.base);
    PingPong game;
    cvMakeContext(game.ping, pingStack.base, kMachineStackBytes, Ping, &game);
    cvMakeContext(game.pong, pongStack.base, kMachineStackBytes, Pong, &game);
    int local = 41;
    // Saves the test's own position in `main`, which Ping leaves to at its end.
    cvSwitchContext(game.main, game.ping);
    EXPECT_EQ(game.journal, "ioioio!");
    EXPECT_EQ(local + 1, 42);
}

TEST(ContextSwitch, AStackWhoseFramesWereAbandonedCanBeStartedAgain) {
    Stack stack;
    PingPong game;
    for (int run = 0; run < 3; run++) {
        // Sets the context back to the start of Pong on the same stack. In this test `ping` holds
        // the test's own position, so each run adds one "o" and comes back.
        cvMakeContext(game.pong, stack.base, kMachineStackBytes, Pong, &game);
        cvSwitchContext(game.ping, game.pong);
    }
    EXPECT_EQ(game.journal, "ooo");
}

TEST(MachineStack, IsOneMebibyteAboveAPageThatCannotBeTouched) {
    Stack stack;
    ASSERT_NE(stack.base, nullptr);
    EXPECT_EQ(cvLentCStackCount(), 1u);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The kernel reports an unreadable buffer instead of faulting.
    EXPECT_EQ(write(pipeEnds[1], stack.base - 1, 1), -1);
    // Must be read before another system call can overwrite it.
    EXPECT_EQ(errno, EFAULT);
    EXPECT_EQ(write(pipeEnds[1], stack.base, 1), 1);
    // The last byte of the stack. The pipe buffers these single bytes, so no reader is needed.
    EXPECT_EQ(write(pipeEnds[1], stack.base + kMachineStackBytes - 1, 1), 1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(MachineStack, ReleasingAnUnknownKeyChangesNothing) {
    Stack stack;
    CvStackDonor stranger{};
    cvReleaseCStack(&stranger, 0);
    cvReleaseCStack(nullptr, 0);
    EXPECT_EQ(cvLentCStackCount(), 1u);
}

}  // namespace
