#pragma once

#include <QStringList>

// The photographs bench/photos.sh made before any timing: "12mp" or "1mp",
// the JPEGs unless another file pattern is named ("*.heic").
// Ends the program with a message when scripts/bench did not provide them.
QStringList benchPhotos(const QString &set, const QString &pattern = QStringLiteral("*.jpg"));
