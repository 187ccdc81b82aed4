#include <QCoreApplication>
#include <gtest/gtest.h>

// Qt's SQL drivers need an application object for their plugins.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
