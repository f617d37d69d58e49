// The java.net natives over hand-made classes with the library's field names, and real UDP and
// TCP sockets on the loopback: what Java sees of packets, closing and the shared descriptor.

#include <cstring>
#include <string>

#include "libjava/host/net/socket_layer.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

// Calls the java.net natives, and two stream natives of sun.io, on objects whose fields the tests
// fill in and read as raw words. Class defines the library's classes, Impl and DatagramImpl make
// objects that hold real sockets, and Packet and Address make the arguments. A socket is reached
// from Java through an impl's FileDescriptor, whose single word holds a handle. Streams and impls
// can share that descriptor, so the tests follow the word as well as the count of open sockets.
// TearDown releases the sockets that a test leaves open.
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_datagramSocketCreate);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_bind);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_send);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_receive);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_setTTL);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_getTTL);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_join);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_datagramSocketClose);
CV_NATIVE(Java_java_net_PlainDatagramSocketImpl_finalize);
CV_NATIVE(Java_java_net_PlainSocketImpl_socketCreate);
CV_NATIVE(Java_java_net_SocketInputStream_socketRead);
CV_NATIVE(Java_sun_io_FDInputStream_read);
CV_NATIVE(Java_sun_io_FDInputStream_close);

namespace {

// The address as the Java int holds it, first byte in the highest bits: 127 << 24 | 1.
constexpr int32_t kLoopback = 0x7F000001;

class SocketNativeTest : public LangNativeTest {
protected:
    void SetUp() override {
        // The base must be set up first, since the definitions below use its object_ and
        // throwable_.
        LangNativeTest::SetUp();
        for (const char* name : {"java/net/SocketException", "java/io/InterruptedIOException"})
            Define({.name = name, .superclass = throwable_});
        descriptorClass_ = Class("java/io/FileDescriptor", {{"fd", "I"}});
        addressClass_ = Class("java/net/InetAddress", {{"address", "I"}, {"family", "I"}});
        packetClass_ = Class(
            "java/net/DatagramPacket",
            {{"buf", "[B"}, {"length", "I"}, {"address", "Ljava/net/InetAddress;"}, {"port", "I"}});
        // The order of the fields fixes their word numbers, here localPort 0, fd 1 and timeout 2.
        // The slot constants further down must agree with these lists.
        datagramImplClass_ =
            Class("java/net/PlainDatagramSocketImpl",
                  {{"localPort", "I"}, {"fd", "Ljava/io/FileDescriptor;"}, {"timeout", "I"}});
        socketImplClass_ = Class("java/net/PlainSocketImpl",
                                 {{"fd", "Ljava/io/FileDescriptor;"}, {"timeout", "I"}});
        streamClass_ =
            Class("java/net/SocketInputStream",
                  {{"fd", "Ljava/io/FileDescriptor;"}, {"impl", "Ljava/net/PlainSocketImpl;"}});
    }

    void TearDown() override {
        // Several tests leave sockets open. Releasing them here keeps them out of the next test's
        // cvHandleCount, which is compared with exact numbers.
        cvHandleReleaseAll();
        LangNativeTest::TearDown();
    }

    struct Field {
        const char* name;
        const char* descriptor;
    };

    // A class of `fields`, one word each, in that order.
    CvClass* Class(const char* name, std::vector<Field> fields) {
        std::vector<FieldSpec> specs;
        std::vector<CvType> types;
        for (const Field& field : fields) {
            // The size is taken before the new entry goes in, so the first field gets word 0, the
            // second word 1, and so on.
            specs.push_back({field.name, field.descriptor, 0, static_cast<uint32_t>(specs.size())});
            // Knows ints and references, and nothing else. A long would need two words and would
            // be marked as a reference here.
            types.push_back(field.descriptor[0] == 'I' ? CvType::Int : CvType::Reference);
        }
        CvClass* cls = Define({.name = name,
                               .superclass = object_,
                               .fields = specs,
                               .instanceWords = static_cast<uint32_t>(fields.size())});
        // The class keeps a reference to this map after the function returns, while the vector is
        // gone by then, so the types are copied into the arena.
        auto* map = cvArenaNew<CvType>(types.size());
        std::copy(types.begin(), types.end(), map);
        cls->instanceTypes = cvRefOf(map);
        return cls;
    }

    // Makes an object without running a constructor; tests set the fields that they need
    // themselves.
    CvObject* New(CvClass* cls) { return cvAllocObject(cls, false, 0, nullptr); }

    // Returns a reference, so that the same helper reads a field and stores into it.
    static uint32_t& Word(CvObject* object, uint32_t slot) { return cvObjectWord(*object, slot); }

    // An impl of `cls` whose FileDescriptor (at `descriptorSlot`) holds a new socket.
    CvObject* Impl(CvClass* cls, uint32_t descriptorSlot, CvNativeFunction create,
                   const char* descriptor, std::vector<NativeArgument> extra = {}) {
        CvObject* impl = New(cls);
        // The descriptor object has to be in place before the create native runs, because that
        // native stores the new socket's handle in it.
        Word(impl, descriptorSlot) = cvReferenceOf(New(descriptorClass_));
        // The receiver goes first, then the arguments that the descriptor names, such as the flag
        // of socketCreate.
        std::vector<NativeArgument> arguments{RefArg(impl)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        EXPECT_EQ(Call(create, descriptor, arguments, false).exception, nullptr);
        return impl;
    }

    // A datagram socket bound to a loopback port of the system's choosing.
    CvObject* DatagramImpl() {
        // Creates first and binds second, as the bind needs the socket that the descriptor then
        // holds.
        CvObject* impl = Impl(datagramImplClass_, kDatagramFd,
                              Java_java_net_PlainDatagramSocketImpl_datagramSocketCreate, "()V");
        CvObject* address = Address(kLoopback);
        // Port 0 leaves the choice to the system. The tests read the port it chose from the impl's
        // localPort word.
        EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_bind, "(ILjava/net/InetAddress;)V",
                       {RefArg(impl), IntArg(0), RefArg(address)}, false)
                      .exception,
                  nullptr);
        return impl;
    }

    // Sets just the address word, not the family, so a family seen in a received packet was put
    // there by the native.
    CvObject* Address(int32_t value) {
        CvObject* address = New(addressClass_);
        Word(address, 0) = static_cast<uint32_t>(value);
        return address;
    }

    // The length is independent of the bytes given, so a test can claim more than the buffer
    // holds, or less. The address may be null, as in a packet that is about to receive.
    CvObject* Packet(std::string_view bytes, int32_t length, CvObject* address, int32_t port) {
        CvObject* packet = New(packetClass_);
        Word(packet, kPacketBuf) = cvReferenceOf(ByteArray(bytes));
        Word(packet, kPacketLength) = static_cast<uint32_t>(length);
        Word(packet, kPacketAddress) = cvReferenceOf(address);
        Word(packet, kPacketPort) = static_cast<uint32_t>(port);
        return packet;
    }

    // Send and receive have the same shape, one packet and no result, so what they did is read
    // from the packet afterwards.
    NativeAnswer Transfer(CvNativeFunction native, CvObject* impl, CvObject* packet) {
        return Call(native, "(Ljava/net/DatagramPacket;)V", {RefArg(impl), RefArg(packet)}, false);
    }

    // Goes from the impl to its FileDescriptor and reads the handle there. The impl must still
    // have a descriptor, which is no longer so after finalize.
    static int32_t DescriptorWord(CvObject* impl, uint32_t descriptorSlot) {
        return static_cast<int32_t>(Word(cvObjectAt(Word(impl, descriptorSlot)), 0));
    }

    static constexpr uint32_t kDatagramLocalPort = 0;
    static constexpr uint32_t kDatagramFd = 1;
    static constexpr uint32_t kSocketFd = 0;
    static constexpr uint32_t kPacketBuf = 0;
    static constexpr uint32_t kPacketLength = 1;
    static constexpr uint32_t kPacketAddress = 2;
    static constexpr uint32_t kPacketPort = 3;

    CvClass* descriptorClass_ = nullptr;
    CvClass* addressClass_ = nullptr;
    CvClass* packetClass_ = nullptr;
    CvClass* datagramImplClass_ = nullptr;
    CvClass* socketImplClass_ = nullptr;
    CvClass* streamClass_ = nullptr;
};

TEST_F(SocketNativeTest, ADatagramGoesToItsPortAndTellsItsSender) {
    CvObject* impl = DatagramImpl();
    // The bind native has written the chosen port back into the impl; 0 here would mean that it
    // had not.
    const auto port = static_cast<int32_t>(Word(impl, kDatagramLocalPort));
    ASSERT_GT(port, 0);
    // Addressed to the socket's own port, so one socket is both sender and receiver. The length is
    // 4 of 5 bytes, so the exclamation mark must stay behind.
    CvObject* sent = Packet("ping!", 4, Address(kLoopback), port);
    EXPECT_EQ(Transfer(Java_java_net_PlainDatagramSocketImpl_send, impl, sent).exception, nullptr);
    EXPECT_EQ(Word(sent, kPacketLength), 4u);
    CvObject* received = Packet("..........", 10, nullptr, 0);
    EXPECT_EQ(Transfer(Java_java_net_PlainDatagramSocketImpl_receive, impl, received).exception,
              nullptr);
    // The length goes in as the room available, 10, and comes out as the size of the datagram, 4.
    EXPECT_EQ(Word(received, kPacketLength), 4u);
    EXPECT_EQ(static_cast<int32_t>(Word(received, kPacketPort)), port);
    // The packet went in without an address, so the native must have made an InetAddress object
    // and stored it.
    CvObject* sender = cvObjectAt(Word(received, kPacketAddress));
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(static_cast<int32_t>(Word(sender, 0)), kLoopback);
    EXPECT_EQ(Word(sender, 1), 2u) << "the family of IPv4";
    CvObject* buf = cvObjectAt(Word(received, kPacketBuf));
    // The bytes after the datagram keep their old content: four are replaced and six dots remain.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf->data()), 10), "ping......");
}

// A packet's length beyond its buffer would send, or overwrite, bytes that are not the packet's.
TEST_F(SocketNativeTest, APacketLongerThanItsBufferIsRefusedBeforeAnyByteMoves) {
    CvObject* impl = DatagramImpl();
    const auto port = static_cast<int32_t>(Word(impl, kDatagramLocalPort));
    // The buffer has 4 bytes: 5 is one too many, -1 is negative, and the last is the largest int.
    // The send is refused too, so no datagram is waiting, and the receive has to check the length
    // before it waits for one.
    for (int32_t length : {5, -1, 0x7FFFFFFF}) {
        for (CvNativeFunction native : {Java_java_net_PlainDatagramSocketImpl_send,
                                        Java_java_net_PlainDatagramSocketImpl_receive}) {
            CvObject* packet = Packet("four", length, Address(kLoopback), port);
            EXPECT_EQ(Transfer(native, impl, packet).exception,
                      Exception("java/lang/ArrayIndexOutOfBoundsException"))
                << length;
        }
    }
    // No packet, and a packet without an address.
    for (CvObject* packet : {static_cast<CvObject*>(nullptr), Packet("four", 4, nullptr, port)}) {
        // A missing packet and a missing address give the same exception, and both are found by
        // the native itself, not by Java code above it.
        EXPECT_EQ(Transfer(Java_java_net_PlainDatagramSocketImpl_send, impl, packet).exception,
                  Exception("java/lang/NullPointerException"));
    }
}

TEST_F(SocketNativeTest, ATimeToLiveComesBackAsTheByteThatWasSet) {
    CvObject* impl = DatagramImpl();
    // A Java byte is signed, while the time to live runs from 0 to 255. So -128 stands for 128,
    // -56 for 200 and -1 for 255, and each must come back with its sign.
    for (int32_t ttl : {1, 64, 127, -128, -56, -1, 0}) {
        EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_setTTL, "(B)V",
                       {RefArg(impl), IntArg(ttl)}, false)
                      .exception,
                  nullptr);
        EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_getTTL, "()B", {RefArg(impl)}, false)
                      .asInt(),
                  ttl);
    }
    // The first byte, 0xE0 or 224, makes this a multicast address, and the join is still expected
    // to end in a SocketException.
    EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_join, "(Ljava/net/InetAddress;)V",
                   {RefArg(impl), RefArg(Address(0xE0000001))}, false)
                  .exception,
              Exception("java/net/SocketException"));
}

// Closing sets the descriptor's word to 0, so that nothing, a second close or the finaliser
// included, reaches a number that the system may since have given to another socket.
TEST_F(SocketNativeTest, ASocketIsClosedOnceAndThenFoundByNothing) {
    CvObject* impl = DatagramImpl();
    // Kept aside, because closing wipes the word in the descriptor and the old value is needed for
    // the checks below.
    const int32_t handle = DescriptorWord(impl, kDatagramFd);
    ASSERT_NE(cvSockFind(handle), nullptr);
    EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_datagramSocketClose, "()V", {RefArg(impl)},
                   false)
                  .exception,
              nullptr);
    // The FileDescriptor object stays in the impl, and only its word is wiped. Anything else that
    // shares the object sees the close as well.
    EXPECT_EQ(DescriptorWord(impl, kDatagramFd), 0);
    EXPECT_EQ(cvSockFind(handle), nullptr);
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 0u);
    // Opened after the close, so there is a live socket that calls on the closed impl could
    // wrongly reach.
    CvObject* other = DatagramImpl();
    for (CvNativeFunction native : {Java_java_net_PlainDatagramSocketImpl_datagramSocketClose,
                                    Java_java_net_PlainDatagramSocketImpl_getTTL}) {
        EXPECT_EQ(Call(native, "()V", {RefArg(impl)}, false).exception,
                  Exception("java/net/SocketException"));
    }
    // A stale word copied into another descriptor finds nothing either.
    Word(cvObjectAt(Word(impl, kDatagramFd)), 0) = static_cast<uint32_t>(handle);
    // The old handle is back in the descriptor while another socket is open. The native must find
    // neither the closed socket nor the new one.
    EXPECT_EQ(
        Call(Java_java_net_PlainDatagramSocketImpl_getTTL, "()B", {RefArg(impl)}, false).exception,
        Exception("java/net/SocketException"));
    EXPECT_EQ(Call(Java_java_net_PlainDatagramSocketImpl_finalize, "()V", {RefArg(other)}, false)
                  .exception,
              nullptr);
    // The finaliser goes further than a close: it drops the impl's reference to the descriptor.
    // The word is read directly here because DescriptorWord would follow that reference.
    EXPECT_EQ(Word(other, kDatagramFd), 0u);
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 0u);
}

// A socket's streams share its FileDescriptor with the file natives beneath them: those read
// nothing from a socket, but closing the stream closes it.
TEST_F(SocketNativeTest, TheFileNativesReadNoSocketButCloseIt) {
    CvObject* impl = Impl(socketImplClass_, kSocketFd, Java_java_net_PlainSocketImpl_socketCreate,
                          "(Z)V", {IntArg(1)});
    CvObject* stream = New(streamClass_);
    // Copies the reference, not the handle, so stream and impl have one FileDescriptor between
    // them. The check at the end, made through the impl, depends on this.
    Word(stream, 0) = Word(impl, kSocketFd);
    Word(stream, 1) = cvReferenceOf(impl);
    CvObject* bytes = ByteArray("....");
    EXPECT_EQ(Call(Java_java_net_SocketInputStream_socketRead, "([BII)I",
                   {RefArg(stream), RefArg(bytes), IntArg(0), IntArg(0)}, false)
                  .asInt(),
              0)
        << "a read of nothing is not the end of the stream";
    // Each range leaves the 4-byte array: 0 + 5 and 4 + 1 both end at 5, -1 starts before it, and
    // 1 + 0x7FFFFFFF overflows an int. The socket was never connected, so the range has to be
    // checked before the socket is read.
    for (auto [offset, count] : {std::pair{0, 5}, {-1, 1}, {4, 1}, {1, 0x7FFFFFFF}}) {
        EXPECT_EQ(Call(Java_java_net_SocketInputStream_socketRead, "([BII)I",
                       {RefArg(stream), RefArg(bytes), IntArg(offset), IntArg(count)}, false)
                      .exception,
                  Exception("java/lang/ArrayIndexOutOfBoundsException"))
            << offset << " " << count;
    }
    // The file native meets a handle that is not a file's and raises an IOException. The count
    // that follows shows that the failed read left the socket open.
    EXPECT_EQ(Call(Java_sun_io_FDInputStream_read, "()I", {RefArg(stream)}, false).exception,
              Exception("java/io/IOException"));
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 1u);
    EXPECT_EQ(Call(Java_sun_io_FDInputStream_close, "()V", {RefArg(stream)}, false).exception,
              nullptr);
    // The stream's close has released the socket itself. A count of 1 here would mean that the
    // word was wiped while the socket stayed open.
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 0u);
    EXPECT_EQ(DescriptorWord(impl, kSocketFd), 0);
    // With the word at 0 no socket is found, so a read of one byte raises an exception and does
    // not report the end of the stream.
    EXPECT_EQ(Call(Java_java_net_SocketInputStream_socketRead, "([BII)I",
                   {RefArg(stream), RefArg(bytes), IntArg(0), IntArg(1)}, false)
                  .exception,
              Exception("java/net/SocketException"));
}

}  // namespace
