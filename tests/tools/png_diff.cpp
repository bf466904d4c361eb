// png_diff A B [DIFF.png]: compares two pictures of one size pixel by pixel and prints how many
// pixels differ, by how much at most (per channel, 0..255) and where the differing ones lie;
// with a third name, writes those pixels in white on black. Exits 0 when they are identical,
// 1 when they differ, 2 when either cannot be read or the sizes differ. For comparing
// screenshots taken before and after a change to drawing.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png_diff A B [DIFF.png]\n");
    return 2;
  }
  int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
  unsigned char* a = stbi_load(argv[1], &w, &h, &n, 3);
  unsigned char* b = stbi_load(argv[2], &w2, &h2, &n, 3);
  if (!a || !b || w != w2 || h != h2) {
    std::fprintf(stderr, "png_diff: cannot compare %s and %s\n", argv[1], argv[2]);
    return 2;
  }
  std::vector<unsigned char> mask(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  long differing = 0;
  int worst = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i * 3 + c] - b[i * 3 + c]));
      if (d == 0) continue;
      ++differing;
      worst = std::max(worst, d);
      mask[i] = 255;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (differing == 0)
    std::printf("png_diff: identical (%dx%d)\n", w, h);
  else
    std::printf("png_diff: %ld of %d pixels differ, by at most %d, within x %d..%d y %d..%d\n",
                differing, w * h, worst, x0, x1, y0, y1);
  if (argc > 3) stbi_write_png(argv[3], w, h, 1, mask.data(), w);
  stbi_image_free(a);
  stbi_image_free(b);
  return differing == 0 ? 0 : 1;
}
