/*
 * Classifies a path by its status, then its size, without opening it.
 */
#include "almanac/AlmanacFileCheck.h"

#include <system_error>

AlmanacFileKind almanacFileKind(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A failed status query gives none, so it counts as Missing too.
    if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::none)
        return AlmanacFileKind::Missing;
    if (status.type() != std::filesystem::file_type::regular)
        return AlmanacFileKind::NotRegular;
    // The file may vanish after the status call; the error code reports that without an exception.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return AlmanacFileKind::Missing;
    return size > maxAlmanacFileSize ? AlmanacFileKind::TooLarge : AlmanacFileKind::Regular;
}
