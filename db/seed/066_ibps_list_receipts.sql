-- ibpsList rows of the receipts the central side answers with (the receipt
-- header reads 报文类型号 and 大小额类型 from here; 124, 128, 132 and 134 are
-- listed with the incoming types, the reconciliation replies with theirs).
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('900', 'ccms.900.001.02', '通用处理确认报文', 0, '', 1, null),
  ('990', 'ccms.990.001.02', '通信级确认报文', 0, '', 1, null),
  ('603', 'saps.603.001.01', '轧差通知报文', 0, '', 1, null),
  ('604', 'saps.604.001.01', '清算回执报文', 1, '', 1, null),
  ('393', 'beps.393.001.01', '批量客户签约协议管理应答报文', 0, '', 1, null),
  ('395', 'beps.395.001.01', '批量客户账户查询应答报文', 0, '', 1, null),
  ('397', 'beps.397.001.01', '主动缴款查询应答报文', 0, '', 1, null),
  ('399', 'beps.399.001.01', '主动缴款通知应答报文', 0, '', 1, null),
  ('404', 'beps.404.001.01', '发票打印回应报文', 0, '', 1, null),
  ('412', 'beps.412.001.01', '借记业务止付应答报文', 0, '', 1, null),
  ('419', 'beps.419.001.01', '支票圈存管理应答报文', 0, '', 1, null);
