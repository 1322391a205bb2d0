#include "platform/ui/application.h"
#include "platform/ui/testing.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Application, AFailingHandlerIsToldAndGoesNoFurther)
{
    bool after = false;
    EXPECT_FALSE(ui::runReported([&] {
        throw std::runtime_error("disco lleno");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(ui::testing::record().msgBoxes.size(), 1);
    const auto& box = ui::testing::record().msgBoxes.front();
    EXPECT_EQ(box.text, QStringLiteral("No se ha podido completar la operación: disco lleno"));
    EXPECT_EQ(box.title, QStringLiteral("Aviso"));

    EXPECT_TRUE(ui::runReported([] {}));
    EXPECT_EQ(ui::testing::record().msgBoxes.size(), 1);
}

}  // namespace
