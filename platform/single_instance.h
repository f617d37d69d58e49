#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// Lets one process work in a folder, and later ones of the same user hand it a text. The lock dies
/// with its process, so files left by a crash hinder nobody.
class SingleInstance {
public:
    /// Needs no Application. When the folder cannot be locked at all, this counts as the first.
    explicit SingleInstance(const std::string& hostFolder);
    ~SingleInstance();

    bool IsFirst() const;
    /// In the first process: `received` is called from the event loop for each text.
    void Listen(const std::function<void(const std::string&)>& received);
    /// In a later process: true when the first has been given the text.
    [[nodiscard]] bool HandOver(std::string_view text) const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace platform
