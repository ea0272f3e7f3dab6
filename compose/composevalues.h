#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Readers for the values of compose's options. Each returns an empty string
// when the text is valid, or the message that names the option and the text.

QString readPosition(const QString &value, QPoint &offset);
// Points ("24") or a share of the picture's height ("5%").
QString readFontSize(const QString &value, float &points, double &heightPercent);
QString readColor(const QString &option, const QString &value, QColor &color);
QString readStrokeWidth(const QString &value, double &width);
QString readJobs(const QString &option, const QString &value, int &jobs);
// A number of bytes with an optional K, M, G or T (powers of 1024): "2G", "512M".
QString readMemory(const QString &value, qint64 &bytes);
// A JPEG quality from 1 to 100.
QString readQuality(const QString &value, int &quality);
// A file's largest size, in bytes with an optional K, M or G: "100K".
QString readMaxBytes(const QString &value, qint64 &bytes);
QString readFormat(const QString &value, QString &extension);
