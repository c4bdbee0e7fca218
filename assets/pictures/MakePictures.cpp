// Build-time tool: draws the four map pictures into PNG files of the asset folder.
//   padpilot_make_pictures OUTPUT_FOLDER
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>

#include "assets/pictures/TopDownPicture.h"
#include "scenes/menu/MapPictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  for (pp::Map map : pp::kAllMaps) {
    const pp::Pixels picture = pp::DrawTopDownPicture(map);
    const std::string path = std::string(argv[1]) + "/" + pp::MapPictures::FileName(map);
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
      std::fprintf(stderr, "padpilot_make_pictures: cannot write '%s'\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
