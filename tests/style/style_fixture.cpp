/*
 * Builds whole pages out of a sheet and a body, and reads computed styles back as text. Single
 * values are cut out of the same dumped list that the other functions return, so a change to the
 * dump's format affects them too.
 */
#include "tests/style/style_fixture.h"

#include <gtest/gtest.h>

#include "tools/headless/style_dump.h"

std::string StyledPage(std::string_view sheet, std::string_view body) {
    std::string html = "<html><head><style>";
    html.append(sheet).append("</style></head><body>").append(body).append("</body></html>");
    return html;
}

std::string ComputedStyle(TestPage& page, std::string_view id) {
    const TElementNode* element = page.element(id);
    if (!element) {
        // A missing element fails the test but lets it run on with an empty list.
        ADD_FAILURE() << "no element has the ID " << id;
        return {};
    }
    return DumpStyle(*element);
}

std::string DumpStyleOf(const TElementNode& element) {
    return DumpStyle(element);
}

std::string ComputedValue(TestPage& page, std::string_view property, std::string_view id) {
    // The added separators make each entry look alike, so "left" cannot match inside
    // "margin-left".
    const std::string list = "; " + ComputedStyle(page, id) + ";";
    const std::string key = "; " + std::string{property} + ": ";
    const size_t start = list.find(key);
    if (start == std::string::npos)
        return {};
    const size_t value = start + key.size();
    return list.substr(value, list.find(';', value) - value);
}

std::string ComputedStyle(std::string_view sheet, std::string_view body) {
    TestPage page{StyledPage(sheet, body)};
    return ComputedStyle(page);
}
