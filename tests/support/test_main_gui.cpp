#include "platform/ui/application.h"

#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform unless told otherwise.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object: an error a handler raises is
    // reported, as in the program, and the test goes on.
    ui::application app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
