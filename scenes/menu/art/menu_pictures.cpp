// Picture files: "pictures.txt" holds a header line, then a line per picture: its name, width,
// height and the crc32 of its file. The pictures are written unfiltered, which reads back
// several times faster and costs little room on flat colours.
#include "scenes/menu/art/menu_pictures.h"

#include <zlib.h>

// The writer's own copy of stb_image_write, kept private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/core/file_read.h"
#include "engine/core/texture.h"
#include "scenes/common/asset_path.h"

namespace outpost::art {
namespace {

namespace fs = std::filesystem;

constexpr const char* kList = "pictures.txt";
// ReadList compares the first line with this text exactly. Changing it makes the reader turn down
// every folder written before, and all pictures are then reported as missing.
constexpr const char* kHeader = "outpost menu pictures 1";

constexpr std::size_t kMaxPictureBytes = 16u << 20;

struct Listed {
  int width = 0, height = 0;
  unsigned long crc = 0;
};

// Covers the encoded PNG bytes and not the pixels, so the same image encoded in another way no
// longer matches. crc32_z takes a size_t length, which avoids narrowing the size.
unsigned long Crc(const std::vector<unsigned char>& bytes) {
  return crc32_z(crc32(0L, Z_NULL, 0), bytes.data(), bytes.size());
}

// Callback for stb_image_write, with context pointing to the vector to fill. It appends, so the
// output may arrive in one piece or several.
void Collect(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A list that is absent or has another header gives an empty map. Rows that do not parse are
// skipped, and the last of two rows with one name wins. Names end at the first space, so a
// picture's name must not contain one.
std::map<std::string, Listed> ReadList(const fs::path& file) {
  std::map<std::string, Listed> out;
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return out;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string name;
    Listed l;
    if (row >> name >> l.width >> l.height >> l.crc) out[name] = l;
  }
  return out;
}

}  // namespace

std::string MenuPicturesFolder() { return GeneratedAssetPath("menu/pictures"); }

bool WriteMenuPictures(const MenuArt& art, const std::string& folder, std::string* error) {
  const fs::path target(folder);
  // The staging folder sits beside the target, because a rename cannot carry a directory over to
  // another file system.
  const fs::path staging = target.string() + ".new";
  std::error_code ec;
  // Clears what an interrupted run left behind, which would otherwise be moved into the target
  // with the new files.
  fs::remove_all(staging, ec);
  // create_directories also returns false when the folder already exists, so only a set ec counts
  // as failure.
  if (!fs::create_directories(staging, ec) && ec) {
    if (error) *error = "cannot make '" + staging.string() + "': " + ec.message();
    return false;
  }
  std::ostringstream list;
  list << kHeader << "\n";
  // slot is also what ReadMenuPictures assigns through, so it is given a changeable copy and not
  // the const art.
  MenuArt copy = art;
  stbi_write_force_png_filter = 0;
  for (const ArtPiece& piece : ArtPieces()) {
    const SpritePtr& s = piece.slot(copy);
    // A picture that was not drawn gets neither file nor row, and the reader will name it as
    // missing.
    if (!s || !s->texture) continue;
    const engine::Texture& t = *s->texture;
    std::vector<unsigned char> png;
    const fs::path file = staging / (piece.name + ".png");
    if (!stbi_write_png_to_func(Collect, &png, t.width, t.height, 4, t.rgba.data(), t.width * 4) ||
        !(std::ofstream(file, std::ios::binary)
              .write(reinterpret_cast<const char*>(png.data()),
                     static_cast<std::streamsize>(png.size())))) {
      if (error) *error = "cannot write '" + file.string() + "'";
      return false;
    }
    list << piece.name << " " << t.width << " " << t.height << " " << Crc(png) << "\n";
  }
  std::ofstream(staging / kList) << list.str();
  // The old folder has to go first, since a rename onto a directory that is not empty fails.
  fs::remove_all(target, ec);
  fs::rename(staging, target, ec);
  if (ec) {
    if (error) *error = "cannot move the pictures into '" + target.string() + "': " + ec.message();
    return false;
  }
  return true;
}

// A picture that fails any check leaves its slot in art untouched, and the names come back in the
// order of ArtPieces.
std::vector<std::string> ReadMenuPictures(const std::string& folder, MenuArt& art) {
  const fs::path dir(folder);
  const std::map<std::string, Listed> listed = ReadList(dir / kList);
  const std::vector<ArtPiece>& pieces = ArtPieces();
  // Reading and decoding is most of the menu's start: a few threads share it. Each picture is
  // its own task, so the result is the same whatever order they finish in.
  std::vector<std::shared_ptr<engine::Texture>> read(pieces.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    std::vector<unsigned char> bytes;
    // The atomic counter gives each index to exactly one thread, so the writes to read[i] need no
    // lock. A continue in the body fetches the next index.
    for (size_t i; (i = next++) < pieces.size();) {
      const ArtPiece& piece = pieces[i];
      const auto it = listed.find(piece.name);
      // The checksum is compared before decoding, so altered bytes do not reach the decoder.
      if (it == listed.end() ||
          engine::ReadRegularFile((dir / (piece.name + ".png")).string(), kMaxPictureBytes,
                                  bytes) != engine::FileRead::kRead ||
          Crc(bytes) != it->second.crc)
        continue;
      auto t = engine::Texture::Decode(bytes, piece.name);
      if (t && t->width == it->second.width && t->height == it->second.height)
        read[i] = std::move(t);
    }
  };
  // The calling thread works too: eight cores give three helpers and four workers.
  // hardware_concurrency may return 0, and then the caller does it all.
  const unsigned helpers = std::min(3u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < helpers; ++k) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  std::vector<std::string> missing;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!read[i]) {
      missing.push_back(pieces[i].name);
      continue;
    }
    pieces[i].slot(art) = engine::Sprite::Create(std::move(read[i]), pieces[i].name);
  }
  return missing;
}

}  // namespace outpost::art
