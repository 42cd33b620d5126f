// The build's sk42batch, run by window tests that hold the window to its output.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString Sk42batch() {
    QString path = QStringLiteral(SK42BATCH_PATH);
#ifdef _WIN32
    // Wine runs a program named by its Unix path from the drive that holds the root.
    if (path.startsWith('/')) path.prepend("Z:");
#endif
    return path;
}

// sk42batch's standard output for these arguments and input.
inline QByteArray BatchOutput(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess batch;
    batch.start(Sk42batch(), arguments);
    EXPECT_TRUE(batch.waitForStarted(20000)) << batch.errorString().toStdString();
    batch.write(input);
    batch.closeWriteChannel();
    EXPECT_TRUE(batch.waitForFinished(60000));
    return batch.readAllStandardOutput();
}
