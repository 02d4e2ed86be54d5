/*
 * Gives each identifier in AssetPaths.h its path under assets/. Hyphens in a file name become
 * single underscores and its dot becomes a double underscore, as in data_goes_here__txt.
 */
#include "game/AssetPaths.h"

const std::string AssetPaths::data_goes_here__txt = "assets/data/data-goes-here.txt";
const std::string AssetPaths::bug__png = "assets/images/bug.png";
const std::string AssetPaths::images_go_here__txt = "assets/images/images-go-here.txt";
const std::string AssetPaths::logo__png = "assets/images/logo.png";
const std::string AssetPaths::star__png = "assets/images/star.png";
const std::string AssetPaths::music_goes_here__txt = "assets/music/music-goes-here.txt";
const std::string AssetPaths::powerhouse__ogg = "assets/music/powerhouse.ogg";
const std::string AssetPaths::sounds_go_here__txt = "assets/sounds/sounds-go-here.txt";
