#include "services/VqRecordText.h"

#include <algorithm>
#include <locale>

std::vector<VqNamedRecord> splitNamedRecords(std::string_view text)
{
    std::vector<VqNamedRecord> records;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t colon = piece.rfind(':');
            if (colon == std::string_view::npos) {
                records.push_back({piece, {}});
            } else {
                records.push_back({piece.substr(0, colon), piece.substr(colon + 1)});
            }
        }
        start = end + 1;
    }
    return records;
}

std::istringstream classicReader(std::string_view text)
{
    std::istringstream reader{std::string(text)};
    reader.imbue(std::locale::classic());
    return reader;
}

std::ostringstream classicWriter()
{
    std::ostringstream writer;
    writer.imbue(std::locale::classic());
    writer.precision(8);
    return writer;
}
