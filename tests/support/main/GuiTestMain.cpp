/*
 * Starts a QApplication that draws offscreen unless QT_QPA_PLATFORM is set, sets QUELLMAR_BIN_DIR
 * to this program's folder when it is unset, and runs every test.
 */
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Windows are driven offscreen: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUELLMAR_BIN_DIR"))
        qputenv("QUELLMAR_BIN_DIR", QCoreApplication::applicationDirPath().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
