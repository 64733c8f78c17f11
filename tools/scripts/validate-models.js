// Checks every .glb below the folders given against the glTF validator: prints each file that has errors, with their codes,
// and exits 1 if any has.
//   node validate-models.js FOLDER...
const validator = require('gltf-validator');
const fs = require('fs');
const path = require('path');

async function errorsOf(file) {
    const readNearby = uri => Promise.resolve(new Uint8Array(fs.readFileSync(path.resolve(path.dirname(file), decodeURIComponent(uri)))));
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: file, externalResourceFunction: readNearby});
    return [...new Set(report.issues.messages.filter(message => message.severity === 0).map(message => message.code))];
}

(async () => {
    const glbsBelow = folder => fs.readdirSync(folder, {recursive: true}).filter(name => name.endsWith('.glb')).map(name => path.join(folder, name));
    const files = process.argv.slice(2).flatMap(glbsBelow);
    let failed = 0;
    for (const file of files) {
        const errors = await errorsOf(file);
        if (errors.length > 0) {
            ++failed;
            console.log(`${file}: ${errors.join(', ')}`);
        }
    }
    console.log(`models: ${files.length - failed} valid, ${failed} with errors`);
    process.exit(failed > 0 ? 1 : 0);
})();
