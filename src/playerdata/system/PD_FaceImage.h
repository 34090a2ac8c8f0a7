#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "playerdata/Holder.h"

struct FirstPage;

namespace PlayerData {

// The pictures that the backend serves by number, cached in the data folder. The holder and its downloads end with
// the scene.
class PD_FaceImage : public Holder {
public:
    enum class FileType { face, activity };

    struct LoadImageInfo {
        int index = 0;
        Sprite spr;
    };

    static Ref<PD_FaceImage> Instance();

    static bool CheakImage(int number, FileType type);
    // Null when the file is missing or damaged.
    static TexturePtr LoadLocalImage(int number, FileType type);
    // The same, decoded on the pool: a large picture takes longer than a frame. It comes on the main thread.
    static void LoadLocalImageAhead(int number, FileType type, Callback<TexturePtr> done);
    // Stores the picture and prunes older ones. Null, and nothing is stored, when the bytes are no picture.
    static TexturePtr SaveImageToLocal(int number, ByteView file, FileType type);
    // The same, decoded on the pool as LoadLocalImageAhead decodes; the picture is stored once it has come, on the
    // main thread.
    static void SaveImageToLocalAhead(int number, ByteView file, FileType type, Callback<TexturePtr> done);
    static void DelateImageLocal(int number, FileType type);

    // Empty offline, and while the picture is still to be downloaded; it then comes through OnLoadedImage.
    Sprite GetLoadImage(int number);
    // Has a picture that the data folder keeps decoded on the pool for a GetLoadImage of it to come, which then hands
    // it over without decoding it on the main thread (a large one takes longer than a frame). Nothing is done offline
    // or for a picture that is not kept.
    void ReadyLoadImage(int number);

    Event<LoadImageInfo> OnLoadedImage;
    COMPONENT(PD_FaceImage, Holder)

private:
    void Net_LoadImage(int number);
    void OnDownloaded(int number, const FirstPage& page);

    std::vector<int> list_loadingImage;  // The first is being downloaded.
    std::map<int, TexturePtr> readied;   // By ReadyLoadImage; null while it is being decoded.
};

}  // namespace PlayerData
