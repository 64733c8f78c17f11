#include "pack/Converters.h"

#include "pack/check/Check.h"
#include "pack/check/Imports.h"
#include "pack/check/Records.h"
#include "pack/model/Glb.h"
#include "pack/picture/Pictures.h"
#include "pack/sound/Sound.h"
#include "pack/source/Document.h"
#include "pack/source/Json.h"
#include "pack/track/Layer.h"
#include "pack/track/Pieces.h"

namespace pack {
namespace {

// "from" may name a template or a model, which the packer looks for once all is packed.
void MadeTemplate(Job& job, const std::string& name, const Place& place)
{
    job.Refer("made template", name, place);
}

void PassThrough(Job& job, const std::string& name)
{
    std::string bytes = job.Read(job.SourceFile(), job.Where());
    // A byte-order mark that an editor may put before a text would be read by the game as part of its first line.
    if (constexpr std::string_view mark = "\xEF\xBB\xBF";
        (job.Source().ends_with(".txt") || job.Source().ends_with(".json")) && bytes.starts_with(mark))
        bytes.erase(0, mark.size());
    CheckImported(job, bytes);
    if (job.Source().ends_with(".glb") || job.Source().ends_with(".json"))
        MadeTemplate(job, name, job.Where());
    job.Emit(job.Source(), std::move(bytes));
}

void Skip(Job&, const std::string&) {}

void ConvertData(Job& job, const Document& document)
{
    Node body = document.m_Body;
    if (IsTemplate(body))
        MadeTemplate(job, document.m_Name, document.m_Place);
    CheckDocument(job, document.m_Name, body);
    CheckRecords(job, document);
    job.Emit(document.m_Name + ".json", ToJson(body));
}

template <Node (*build)(Job&, const Node&)>
void ConvertTemplate(Job& job, const Document& document)
{
    Node built = build(job, document.m_Body);
    if (IsTemplate(built))
        MadeTemplate(job, document.m_Name, document.m_Place);
    CheckDocument(job, document.m_Name, built);
    job.Emit(document.m_Name + ".json", ToJson(built));
}

// A layer is dealt only where a matrix lists it, by its themed path: the packer looks for that once all is packed.
void ConvertLayer(Job& job, const Document& document)
{
    ConvertTemplate<BuildLayer>(job, document);
    const std::string& name = document.m_Name;
    job.Refer("made layer", name.substr(std::min(name.find('/'), name.size() - 1) + 1) + ".json", document.m_Place);
}

// A model of nothing (no shape, node or bone) would stand in the game unseen, so it is refused where it was written.
void ConvertModel(Job& job, const Document& document)
{
    Model model = BuildModel(job, document);
    bool isEmpty = model.m_Root.m_Nodes.empty() && model.m_Skeleton.Bones().empty();
    model.m_Root.ForEachTriangle([&](const Triangle&) { isEmpty = false; });
    const bool isWholeFile = job.Source() == document.m_Name + ".shape.yaml";
    if (isEmpty && isWholeFile && document.m_Body.Entries().empty())
        throw SourceError(document.m_Place, "this file holds nothing: a model lists its shapes under 'parts', or "
                                            "gives one model for each entry under 'files' (docs/models.md)");
    if (isEmpty)
        throw SourceError(document.m_Place, "the model " + document.m_Name +
                                                " has no shapes: give it 'parts', or a shape such as 'box' "
                                                "(docs/models.md)");
    MadeTemplate(job, document.m_Name, document.m_Place);
    job.Emit(document.m_Name + ".glb", EncodeGlb(model));
}

void ConvertSound(Job& job, const Document& document)
{
    job.Emit(document.m_Name + ".wav", EncodeWav(RenderSound(document.m_Body, document.m_Name)));
}

// Takes in a file from elsewhere, such as one of the system's fonts.
void ConvertCopy(Job& job, const Document& document)
{
    document.m_Body.AllowOnly("from");
    const Node& from = document.m_Body.Required("from");
    const Path file = job.Locate(from.Text(), from.Where());
    job.Emit(document.m_Name + file.extension().string(), job.Read(file, from.Where()));
}

template <void (*convert)(Job&, const Document&)>
void EachDocument(Job& job, const std::string& name)
{
    for (const Document& document : LoadDocuments(job, name))
        convert(job, document);
}

struct Converter {
    std::string_view m_Ending;
    void (*m_Convert)(Job& job, const std::string& name);  // the name is the source's path without the ending
};

// The first ending that fits holds.
constexpr Converter kConverters[] = {
    {".shape.yaml", EachDocument<ConvertModel>},
    {".sound.yaml", EachDocument<ConvertSound>},
    {".ref.yaml", EachDocument<ConvertTemplate<BuildReference>>},
    {".piece.yaml", EachDocument<ConvertTemplate<BuildPiece>>},
    {".layer.yaml", EachDocument<ConvertLayer>},
    {".copy.yaml", EachDocument<ConvertCopy>},
    {".atlas.yaml", EachDocument<ConvertAtlasList>},
    {".index.yaml", Skip},  // the markers of themes and bundles, which Layout reads
    {".yaml", EachDocument<ConvertData>},
    {".atlas.svg", ConvertAtlasSheet},
    {".svg", ConvertPicture},
    {".glb", PassThrough},
    {".glsl", PassThrough},
    {".json", PassThrough},
    {".png", PassThrough},
    {".ttf", PassThrough},
    {".txt", PassThrough},
    {".wav", PassThrough},
    {".md", Skip},
};

}  // namespace

void Convert(Job& job)
{
    const std::string& source = job.Source();
    std::string endings;
    for (const Converter& converter : kConverters) {
        if (!source.ends_with(converter.m_Ending))
            continue;
        converter.m_Convert(job, source.substr(0, source.size() - converter.m_Ending.size()));
        // Else what it made before would be taken away as stale, without a word.
        if (job.Outputs().empty() && converter.m_Convert != Skip)
            throw SourceError(job.Where(), "this file makes nothing: give it its contents, or an entry under 'files'");
        return;
    }
    for (const Converter& converter : kConverters)
        endings.append(" ").append(converter.m_Ending);
    throw SourceError(job.Where(), "expected a name that ends in one of:" + endings);
}

}  // namespace pack
