// The user's locale, as LC_ALL names it, set for the life of a scope and then given back.
#pragma once

#include <stdlib.h>

#include <string>

class LocaleScope {
public:
    explicit LocaleScope(const char* locale) {
        if (const char* old = std::getenv("LC_ALL"))
            saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleScope() {
        if (saved_.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", saved_.c_str(), 1);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    std::string saved_;
};
