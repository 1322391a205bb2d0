/*
 * Checks Windows-1252 conversion both ways. Every assigned byte decodes to a character that
 * encodes back to the same byte. The five unassigned bytes decode to the C1 control of the same
 * value and refuse to encode, giving -1.
 */
#include "platform/sys/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteAndBack)
{
    const int unassigned[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int byte = 0; byte < 256; ++byte) {
        const QChar c = sys::fromWindows1252(static_cast<unsigned char>(byte));
        const bool isUnassigned = std::find(std::begin(unassigned), std::end(unassigned), byte) != std::end(unassigned);
        if (isUnassigned) {
            EXPECT_EQ(c.unicode(), byte);  // decoded as its C1 control
            EXPECT_EQ(sys::toWindows1252(c), -1) << byte;
        } else {
            EXPECT_EQ(sys::toWindows1252(c), byte) << byte;
        }
    }
    // Characters missing from the code page encode to -1, whether they lie above U+00FF or not.
    const std::pair<char16_t, int> cases[] = {
        {u'€', 0x80}, {u'Ÿ', 0x9F}, {u'ñ', 0xF1}, {u'Ł', -1}, {0x0100, -1}, {0x2000, -1},
    };
    for (const auto& [c, byte] : cases)
        EXPECT_EQ(sys::toWindows1252(QChar(c)), byte) << int(c);
}

}  // namespace
