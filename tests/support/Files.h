#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// A file's bytes as a test lays it down and reads it back.

// No value where there is no file to read, which an empty file is not.
inline std::optional<QByteArray> readBytesIfAny(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Nothing where there is no file.
inline QByteArray readBytes(const QString& path)
{
    return readBytesIfAny(path).value_or(QByteArray());
}

// Replaces the file with exactly these bytes.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// A file checked in under fixtures/ beside the test program's sources (VORSELA_TEST_DATA).
inline QByteArray fixture(const char* name)
{
    const QString path = QStringLiteral(VORSELA_TEST_DATA "/fixtures/") + QString::fromLatin1(name);
    const std::optional<QByteArray> bytes = readBytesIfAny(path);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(QByteArray());
}
