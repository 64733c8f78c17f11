/*
 * Lets libzip write an archive into a memory buffer and copies that buffer out as a string.
 */
#include "support/ZipBytes.h"

#include <zip.h>

namespace engine {

std::string ZipBytes(const std::map<std::string, std::string>& files, Zipping zipping)
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close gives up the archive's hold on the buffer, so this second one keeps it for reading
    // until zip_source_free.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : files) {
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        if (zipping == Zipping::Stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The contents are compressed and written here, straight from the strings of `files`, which
    // were not copied when added.
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    std::string zipped(size_t(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, zipped.data(), zipped.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return zipped;
}

}  // namespace engine
