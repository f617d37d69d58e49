/*
 * Dials, queries and hangs up connections on a simulated modem whose phonebook and behaviour come
 * from the file modem.txt on a temporary device. A test writes the file first and then calls the
 * platform functions, which read it. Connections belong to the process and not to the fixture, and
 * even a failed dial leaves one, so each has to be hung up before the next dial.
 */
#include "platform/dial_up.h"

#include <gmock/gmock.h>

#include <future>

#include "tests/support/temp_device.h"

namespace {

using platform::DialResult;
using platform::DialState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

class SimulatedModem : public ::testing::Test {
protected:
    // The body runs before the member device is destroyed, so connections end while their file
    // still exists. One left open would turn up as the first connection of the next test.
    ~SimulatedModem() override {
        while (const auto connection = platform::FirstConnection())
            platform::HangUp(connection->handle);
    }

    void Write(std::string_view text) { device.Write("modem.txt", text); }

    static std::optional<DialState> FirstState() {
        const auto connection = platform::FirstConnection();
        return connection ? platform::ConnectionState(connection->handle) : std::nullopt;
    }

    // Needs an existing connection, as the optional is read without a check.
    static void HangUpFirst() { platform::HangUp(platform::FirstConnection()->handle); }

    TempDevice device;
};

TEST_F(SimulatedModem, ListsItsPhonebookInOrderAndReadsAnEntry) {
    EXPECT_THAT(platform::ListPhonebook(), Optional(IsEmpty()))
        << "without a file the phonebook is empty";
    Write(
        "modem = Hayes Compatible  # the only one\n"
        "[Office]\n"
        "number = 1 206 5550100\nmodem = Hayes Compatible\nuser = alice\ndomain = WORK\n"
        "dns = 192.168.0.1\n"
        "[  Home ]\n");
    EXPECT_THAT(platform::ListPhonebook(), Optional(ElementsAre("Office", "Home")));
    EXPECT_THAT(platform::ListModems(), ElementsAre("Hayes Compatible"));
    const auto office = platform::ReadPhonebookEntry("Office");
    ASSERT_TRUE(office);
    EXPECT_EQ(office->countryCode, 1);
    EXPECT_EQ(office->areaCode, "206");
    EXPECT_EQ(office->localNumber, "5550100");
    EXPECT_EQ(office->user, "alice");
    EXPECT_EQ(office->domain, "WORK");
    // The parts 192, 168, 0 and 1 are C0, A8, 00 and 01, with the first in the highest byte.
    EXPECT_EQ(office->nameServer, 0xC0A80001u);
    EXPECT_EQ(office->alternateNameServer, 0u);
    EXPECT_EQ(office->deviceName, "Hayes Compatible");
    EXPECT_FALSE(platform::ReadPhonebookEntry("office")) << "names keep their case";
}

TEST_F(SimulatedModem, ADamagedFileLeavesNoPhonebookAndDialsNothing) {
    for (const char* bad : {"[Office", "[]", "number = 1 206\n", "[A]\nnumber = x 206 555\n",
                            "[A]\ndns = 300.1.1.1\n", "[A]\ndns = 1.1.1.1 2.2.2.2 3.3.3.3\n",
                            "[A]\nstep = -1\n", "[A]\nattempts = ok maybe\n", "[A]\nattempts =\n",
                            "[A]\ncolour = red\n", "location = 1\n", "just words\n"}) {
        Write(bad);
        // One bad line spoils the whole file, so even the entry A that stands in front of it
        // cannot be dialled.
        EXPECT_FALSE(platform::ListPhonebook()) << bad;
        EXPECT_EQ(platform::Dial("A"), DialResult::NoSuchEntry) << bad;
    }
}

TEST_F(SimulatedModem, AttemptsGoAsListedAndTheLastRepeats) {
    Write("[A]\nstep = 0\nattempts = 678 ok\n");
    EXPECT_EQ(static_cast<int32_t>(platform::Dial("A")), 678);
    EXPECT_EQ(FirstState(), DialState::Disconnected) << "a failed dial stays until hung up";
    EXPECT_EQ(platform::Dial("A"), DialResult::PortAlreadyOpen);
    HangUpFirst();
    EXPECT_FALSE(platform::FirstConnection());

    // The failed first dial used up 678. The list goes on to ok, which as its last word also
    // answers the dial after that.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(platform::Dial("A"), DialResult::Ok);
        EXPECT_EQ(FirstState(), DialState::Connected);
        HangUpFirst();
    }
    // The added empty line is the only change, yet it sends the list back to 678.
    Write("[A]\nstep = 0\nattempts = 678 ok\n\n");
    EXPECT_NE(platform::Dial("A"), DialResult::Ok) << "a changed file starts again";
}

TEST_F(SimulatedModem, HangingUpEndsADialThatIsUnderWay) {
    Write("[A]\nstep = 0\nattempts = wait\n");
    // This dial does not end by itself, so it needs a thread of its own while the test looks on
    // and hangs up.
    std::future<DialResult> dial =
        std::async(std::launch::async, [] { return platform::Dial("A"); });
    // Waits until the dial has a connection, since hanging up earlier would find none.
    while (FirstState() != DialState::ConnectDevice)
        std::this_thread::yield();
    EXPECT_EQ(dial.wait_for(std::chrono::milliseconds{50}), std::future_status::timeout);
    HangUpFirst();
    EXPECT_EQ(dial.get(), DialResult::HungUp);
    EXPECT_FALSE(platform::FirstConnection());
}

TEST_F(SimulatedModem, ALineDropsOnceItsTimeHasPassed) {
    Write("[Stays]\nstep = 0\n[Drops]\nstep = 0\ndrop = 0\n");
    EXPECT_EQ(platform::Dial("Stays"), DialResult::Ok);
    EXPECT_EQ(FirstState(), DialState::Connected);
    HangUpFirst();
    EXPECT_EQ(platform::Dial("Drops"), DialResult::Ok);
    EXPECT_EQ(FirstState(), DialState::Disconnected);
}

}  // namespace
