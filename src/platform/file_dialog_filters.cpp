/*
 * Turns description and pattern pairs into Qt filters, widening each DOS pattern and dropping
 * repeats within an entry.
 */
#include "platform/file_dialog_filters.h"

namespace oriel {

namespace {

// "READ*.*" is also "READ*", and "*.*" only "*".
QStringList QtPatterns(const QString& dosPattern) {
    if (!dosPattern.endsWith(QLatin1String(".*")))
        return {dosPattern};
    // Cuts the ".*": "READ*.*" leaves "READ*", and both are kept so that names without a dot match
    // too.
    const QString stem = dosPattern.chopped(2);
    if (stem == QLatin1String("*"))
        return {stem};
    return {dosPattern, stem};
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            for (const QString& qtPattern : QtPatterns(pattern.trimmed()))
                if (!qtPattern.isEmpty() && !patterns.contains(qtPattern))
                    patterns << qtPattern;
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

} // namespace oriel
