var fs = []; for (var i = 0; i < 3; i++) fs.push((function (j) { return function () { return j; }; })(i));
print(fs[-1/0, -199999999999999999%9999999999^99999999999%9999999913708999990](), fs[1](), fs[2]());99999999919999^
functio99