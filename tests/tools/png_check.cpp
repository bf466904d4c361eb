// png_check FILE [MIN_COLOURS]: exits 0 when FILE is a PNG that is not blank, that is, it holds
// at least MIN_COLOURS distinct colours (default 8). Used by the windowed scenario tests.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: png_check FILE [MIN_COLOURS]\n");
    return 2;
  }
  const size_t want = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 8;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
  if (!px) {
    std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
    return 1;
  }
  std::set<unsigned> colours;
  for (int i = 0; i < w * h && colours.size() < 100000; ++i) {
    const unsigned char* p = px + i * 4;
    colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
  }
  stbi_image_free(px);
  std::printf("png_check: %s %dx%d, %zu colours\n", argv[1], w, h, colours.size());
  return colours.size() >= want ? 0 : 1;
}
