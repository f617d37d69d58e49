/*
 * Makes one process per folder the first and carries texts to it from later ones. A file lock
 * decides who is first, and its holder binds a datagram socket in the same folder. Listen receives
 * from that socket through the event loop, and HandOver, called in another process, sends to it.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QSocketNotifier>

#include "platform/descriptor.h"

namespace platform {
namespace {

constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.socket";
constexpr size_t kLongestText = 64 * 1024;

// Each text is one datagram, which arrives whole or not at all; so no sender can stall the first
// process.
Descriptor NewSocket() {
    // Without blocking, a sender whose text finds the queue full fails instead of waiting.
    return Descriptor{socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
}

// Through the folder's descriptor, because its path may not fit a socket address.
sockaddr_un SocketAddress(const Descriptor& folder) {
    sockaddr_un address{.sun_family = AF_UNIX};
    // With descriptor 5 this is "/proc/self/fd/5/instance.socket", 31 characters however deep the
    // folder lies.
    std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder.get(),
                  kSocketName);
    return address;
}

Descriptor BindSocket(const Descriptor& folder) {
    // A name left by an earlier process would make bind fail. Only the holder of the lock may
    // remove it, or the first process would lose its socket.
    unlinkat(folder.get(), kSocketName, 0);
    Descriptor socket = NewSocket();
    const sockaddr_un address = SocketAddress(folder);
    const int on = 1;
    // Makes the kernel attach the sender's credentials. It is set before the bind, so that the
    // first text already carries them.
    if (setsockopt(socket.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Descriptor{};
    return socket;
}

std::optional<std::string> ReceiveFromSameUser(const Descriptor& socket) {
    std::string text(kLongestText, '\0');
    iovec data{text.data(), text.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr message{.msg_iov = &data,
                   .msg_iovlen = 1,
                   .msg_control = control,
                   .msg_controllen = sizeof control};
    const ssize_t length = recvmsg(socket.get(), &message, 0);
    const cmsghdr* header = length < 0 ? nullptr : CMSG_FIRSTHDR(&message);
    // A datagram longer than the buffer is dropped, not cut short.
    if (!header || header->cmsg_type != SCM_CREDENTIALS || (message.msg_flags & MSG_TRUNC))
        return std::nullopt;
    ucred sender;
    // Copied, because the data in a control message need not be aligned for a ucred.
    std::memcpy(&sender, CMSG_DATA(header), sizeof sender);
    if (sender.uid != getuid())
        return std::nullopt;
    // An empty datagram gives an empty text, which is distinct from nullopt.
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

struct SingleInstance::Native {
    Descriptor folder;
    // The lock holds for as long as this descriptor stays open.
    Descriptor lock;
    Descriptor socket;
    bool first = true;
    // Declared after the socket and so destroyed before it; a notifier must not outlive the
    // descriptor it watches.
    std::optional<QSocketNotifier> notifier;
};

SingleInstance::SingleInstance(const std::string& hostFolder)
    : native_{std::make_unique<Native>()} {
    native_->folder = Descriptor{open(hostFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    native_->lock = Descriptor{
        openat(native_->folder.get(), kLockName, O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    // EWOULDBLOCK means that another process holds the lock. After any other failure this one
    // still counts as first, but has no socket, and Listen does nothing.
    if (flock(native_->lock.get(), LOCK_EX | LOCK_NB) == 0)
        native_->socket = BindSocket(native_->folder);
    else
        native_->first = errno != EWOULDBLOCK;
}

SingleInstance::~SingleInstance() {
    // Only the process that bound the socket removes its name, and it does so while it still holds
    // the lock, so the name cannot be that of a successor.
    if (native_->socket)
        unlinkat(native_->folder.get(), kSocketName, 0);
}

bool SingleInstance::IsFirst() const {
    return native_->first;
}

void SingleInstance::Listen(const std::function<void(const std::string&)>& received) {
    if (!native_->socket)
        return;
    QSocketNotifier& notifier =
        native_->notifier.emplace(native_->socket.get(), QSocketNotifier::Read);
    // Reads one text each time; the notifier fires again while more are waiting. It belongs to
    // native_, so the connection ends before `this` becomes invalid.
    QObject::connect(&notifier, &QSocketNotifier::activated, [this, received] {
        if (const auto text = ReceiveFromSameUser(native_->socket))
            received(*text);
    });
}

// True means that the text is in the queue, not that the first process has read it.
bool SingleInstance::HandOver(std::string_view text) const {
    const sockaddr_un address = SocketAddress(native_->folder);
    return text.size() <= kLongestText &&
           sendto(NewSocket().get(), text.data(), text.size(), MSG_NOSIGNAL,
                  reinterpret_cast<const sockaddr*>(&address), sizeof address) >= 0;
}

}  // namespace platform
