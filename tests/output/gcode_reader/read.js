// Prints every motion of a G-code file as gcode-toolpath interprets it, one
// JSON object a line: {"g": "G0"|"G1"|"G2"|"G3", "a": [x, y, z], "b": [x, y, z],
// "c": [x, y, z] (arcs: the centre)}, then {"end": true}.
'use strict';
const fs = require('fs');
const Toolpath = require('gcode-toolpath');

const vec = (v) => [v.x, v.y, v.z];
const out = [];
const toolpath = new Toolpath({
    addLine: (modal, v1, v2) => out.push(JSON.stringify({ g: modal.motion, a: vec(v1), b: vec(v2) })),
    addArcCurve: (modal, v1, v2, v0) =>
        out.push(JSON.stringify({ g: modal.motion, a: vec(v1), b: vec(v2), c: vec(v0) })),
});
toolpath.loadFromString(fs.readFileSync(process.argv[2], 'utf8'), (err) => {
    if (err) {
        console.error(String(err));
        process.exit(1);
    }
    out.push(JSON.stringify({ end: true }));
    process.stdout.write(out.join('\n') + '\n');
});
