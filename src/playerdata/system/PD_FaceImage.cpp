/*
 * Serves numbered pictures from the data folder and downloads those it lacks, one at a time. A
 * request is tried first against textures decoded ahead, then against the stored file, and only
 * then joins the download queue. Downloaded bytes are decoded on the pool, written to disk and
 * pruned on the main thread, and then announced through OnLoadedImage, after the next queued
 * download has been started. The number alone decides in these requests whether a picture is a
 * face or an activity one, and so its file name and which older files go.
 */
#include "playerdata/system/PD_FaceImage.h"

#include "backend/DBClient.h"
#include "engine/core/Threads.h"
#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"

namespace PlayerData {

namespace {

using FileType = PD_FaceImage::FileType;

constexpr int FirstActivityPicture = 100;
constexpr int FaceCycle = 10;  // Face pictures are numbered round and round from 0.
constexpr int ActivityPicturesKept = 3;
constexpr size_t LargestMissingPicture = 100;  // The server's way of saying that it has none.

FileType TypeOf(int number) {
    return number >= FirstActivityPicture ? FileType::activity : FileType::face;
}

std::string FileOf(int number, FileType type) {
    return Format("FaceImage/{0}_{1}.png", type == FileType::activity ? "Activity" : "FaceImage", number);
}

// Activity numbers do not wrap, so a store drops just the one file that falls out of the window:
// storing 105 removes 102 and leaves 103 and 104.
void PruneOlderThan(int number, FileType type) {
    if (type == FileType::activity) {
        if (number >= ActivityPicturesKept) PD_FaceImage::DelateImageLocal(number - ActivityPicturesKept, type);
    } else if (number == 0) {
        PD_FaceImage::DelateImageLocal(FaceCycle - 1, type);
    } else {
        // Keeps the new picture and the one before it: for 5, files 4 and 5 stay and the other
        // eight numbers are removed.
        for (int other = 0; other < FaceCycle; ++other) {
            if (other != number && other + 1 != number) PD_FaceImage::DelateImageLocal(other, type);
        }
    }
}

// Exactly 100 bytes still counts as no picture; 101 bytes go on to the decoder, which has the last
// word.
bool MayBeAPicture(ByteView file) {
    return file.size() > LargestMissingPicture;
}

// Keeps a picture that has been decoded.
void Store(int number, ByteView file, FileType type) {
    // Pruning waits for a successful write, so a failed one does not cost the older pictures.
    if (DataFolder::Write(FileOf(number, type), AsText(file))) PruneOlderThan(number, type);
}

// Decodes a picture's file on the pool and turns it there into the form the GPU takes; null when the bytes are no
// picture. The answer comes on the main thread.
void DecodeOnPool(std::shared_ptr<const Bytes> file, Callback<TexturePtr> done) {
    // The callback is only ever touched on the main thread; the pool passes it on untouched.
    auto answer = std::make_shared<Callback<TexturePtr>>(std::move(done));
    Threads::RunInBackground([file = std::move(file), answer = std::move(answer)]() mutable {
        std::optional<Bitmap> bitmap = Bitmaps::Decode(*file);
        auto readied = std::make_shared<std::optional<Texture::Readied>>();
        if (bitmap) *readied = Texture::Ready(*bitmap);
        Threads::Post([readied, answer = std::move(answer)] {
            (*answer)(*readied ? Texture::FromReadied(std::move(**readied)) : nullptr);
        });
    });
}

}  // namespace

DEFINE_COMPONENT(PD_FaceImage)

Ref<PD_FaceImage> PD_FaceImage::Instance() {
    return FindOrCreateInScene<PD_FaceImage>("PD_FaceImage");
}

bool PD_FaceImage::CheakImage(int number, FileType type) {
    return DataFolder::Exists(FileOf(number, type));
}

TexturePtr PD_FaceImage::LoadLocalImage(int number, FileType type) {
    TexturePtr texture;
    ReadSaveFile(FileOf(number, type), [&](std::string_view file) {
        texture = Texture::Decode(AsBytes(file));
        // The throw reports the content as damaged to ReadSaveFile; the texture is already null
        // here, so the caller gets null as for a missing file.
        if (!texture) throw FormatError{"not a picture"};
    });
    return texture;
}

// The file is read on the calling thread and only the decoding goes to the pool. With nothing
// read, `done` runs before this returns.
void PD_FaceImage::LoadLocalImageAhead(int number, FileType type, Callback<TexturePtr> done) {
    auto file = std::make_shared<Bytes>();
    ReadSaveFile(FileOf(number, type), [&](std::string_view text) {
        const ByteView bytes = AsBytes(text);
        file->assign(bytes.begin(), bytes.end());
    });
    if (file->empty()) return done(nullptr);
    DecodeOnPool(std::move(file), {done.GetOwner(), [done, number, type](const TexturePtr& picture) {
                                       // A damaged file is set aside, as LoadLocalImage does it.
                                       done(picture ? picture : LoadLocalImage(number, type));
                                   }});
}

TexturePtr PD_FaceImage::SaveImageToLocal(int number, ByteView file, FileType type) {
    TexturePtr texture = MayBeAPicture(file) ? Texture::Decode(file) : nullptr;
    if (texture) Store(number, file, type);
    return texture;
}

void PD_FaceImage::SaveImageToLocalAhead(int number, ByteView file, FileType type, Callback<TexturePtr> done) {
    if (!MayBeAPicture(file)) return done(nullptr);
    // The bytes are copied because the view may end with this call, while the pool decodes them
    // and Store writes them later.
    auto kept = std::make_shared<const Bytes>(file.begin(), file.end());
    DecodeOnPool(kept, {done.GetOwner(), [done, kept, number, type](const TexturePtr& picture) {
                            if (picture) Store(number, *kept, type);
                            done(picture);
                        }});
}

void PD_FaceImage::DelateImageLocal(int number, FileType type) {
    DataFolder::Remove(FileOf(number, type));
}

Sprite PD_FaceImage::GetLoadImage(int number) {
    if (!client) return {};
    const auto ahead = readied.find(number);
    // The file must still exist, so a texture whose file has been pruned is not handed out; the
    // picture is then downloaded again.
    const bool isReadied = ahead != readied.end() && ahead->second && CheakImage(number, TypeOf(number));
    if (const TexturePtr cached = isReadied ? ahead->second : LoadLocalImage(number, TypeOf(number))) {
        Sprite picture{cached};
        OnLoadedImage({number, picture});
        return picture;
    }
    if (IndexOf(list_loadingImage, number) < 0) {
        list_loadingImage.push_back(number);
        // Only a request that finds the queue empty starts a download. Asking for 3, 104 and 3
        // again queues 3 and 104 and sends 3; OnDownloaded sends 104 afterwards.
        if (list_loadingImage.size() == 1) Net_LoadImage(number);
    }
    return {};
}

void PD_FaceImage::ReadyLoadImage(int number) {
    if (!client || readied.contains(number) || !CheakImage(number, TypeOf(number))) return;
    // The null entry must be in place before the call: it turns away a second request during
    // decoding, and an immediate null answer erases it, so that a later call can try again.
    readied[number] = nullptr;
    LoadLocalImageAhead(number, TypeOf(number), {this, [this, number](const TexturePtr& picture) {
                                                     if (!picture) return void(readied.erase(number));
                                                     readied[number] = picture;
                                                 }});
}

void PD_FaceImage::Net_LoadImage(int number) {
    const auto take = [this, number](const FirstPage& page) { OnDownloaded(number, page); };
    Manager::Instance()->System()->Net_GetPicture(number, {this, take});
}

// A large picture takes longer than a frame to decode, so that is done on the pool; the picture counts as being
// downloaded until it is stored.
void PD_FaceImage::OnDownloaded(int number, const FirstPage& page) {
    const auto stored = [this, number](const TexturePtr& texture) {
        // The queue moves on before the texture is checked, so a failed picture does not block
        // those behind it and can be requested again.
        std::erase(list_loadingImage, number);
        if (!list_loadingImage.empty()) Net_LoadImage(list_loadingImage.front());
        if (!texture) return;
        // With the file back on disk, GetLoadImage would accept the old texture held under this
        // number, so it is replaced. Numbers not held are left to be read from disk.
        if (readied.contains(number)) readied[number] = texture;
        OnLoadedImage({number, Sprite{texture}});
    };
    SaveImageToLocalAhead(number, page.PicData, TypeOf(number), {this, stored});
}

}  // namespace PlayerData
