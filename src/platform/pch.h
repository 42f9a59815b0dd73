// Precompiled header of every library: the few Qt and standard headers that
// most sources include. Whole Qt modules here would make a 300 MB header that
// every compile loads.
#pragma once
#ifdef __cplusplus
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#endif
