-- Bank SHA: counters named by the first-generation templates of 140 and
-- 141 (特殊标记 / 取值方法 5). cmt申请号序号 numbers the 查询书号, 查复书号
-- and the applications (退回, 止付) of the CMT windows; the pkg counters
-- number the package workbench's header identifier, package and payment
-- serials.
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder) values
  ('SHA', 'cmt申请号序号',   '1', '一代查询查复书号及申请号计数器',   'a', 60),
  ('SHA', 'pkg报文序号',     '1', '一代小额包报文头报文标识号计数器', 'a', 61),
  ('SHA', 'pkg包序号',       '1', '一代小额包包序号计数器',           'a', 62),
  ('SHA', 'pkg支付交易序号', '1', '一代小额包支付交易序号计数器',     'a', 63);
