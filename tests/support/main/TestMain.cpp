#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display; the binaries under test sit beside the
    // test programs unless QUELLMAR_BIN_DIR names another folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUELLMAR_BIN_DIR"))
        qputenv("QUELLMAR_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
