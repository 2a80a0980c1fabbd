#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace view_qt {

// The model's texts are bytes, shown as UTF-8; a byte that is no UTF-8
// shows as U+FFFD.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the user typed, as the model's bytes.
inline std::string toModel(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace view_qt
